#!/usr/bin/env bash
# Lists the project's C++ files that clang-format would change (style: the root .clang-format) and
# fails if there are any. Versions format differently; the tree follows Debian's clang-format 14.
# CLANG_FORMAT picks another binary.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null || { echo "check_format: $format not found" >&2; exit 1; }

# Build trees, screenshots and dot folders hold no sources of the project.
mapfile -d '' files < <(find . \( -path './build*' -o -path './out' -o -path './.*' \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.inl' \) -print0 | sort -z)

log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$format" --dry-run -Werror "${files[@]}" 2>"$log" && exit 0
mapfile -t off < <(sed -n 's|^\./\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*|\1|p' \
  "$log" | uniq)
if [ ${#off[@]} -eq 0 ]; then
  cat "$log" >&2
  exit 1
fi
echo "check_format: not formatted as clang-format $("$format" --version | sed 's/.*version //'):" >&2
printf '  %s\n' "${off[@]}" >&2
echo "fix with: $format -i ${off[*]}" >&2
exit 1
