#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build (cmake --preset fuzz) for SECONDS each (default 20),
# starting from its corpus in tests/fuzz/corpus/<name>/. What a run finds is kept in a scratch
# copy, so the corpus in the repo stays small; an input that crashes or hangs a target is copied to
# build/fuzz/findings/<name>/ and the script fails. Turn each finding into a regular test.
#   tools/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
bin=build/fuzz/tests/fuzz
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for dir in tests/fuzz/corpus/*/; do names+=("$(basename "$dir")"); done
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for name in "${names[@]}"; do
  mkdir -p "$scratch/$name" "build/fuzz/findings/$name"
  # A second an input is far more than any reader needs; 2 GB caps what a size field may claim.
  if "$bin/${name}_fuzz" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
      -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name/" \
      "$scratch/$name" "tests/fuzz/corpus/$name" >"$scratch/$name.log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
    echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, nothing found"
  else
    failed=1
    echo "fuzz $name: FOUND a fault, the input is in build/fuzz/findings/$name/" >&2
    grep -m 20 -E "ERROR|SUMMARY|broken:|==[0-9]+==|#[0-9] " "$scratch/$name.log" >&2 || true
  fi
done
exit $failed
