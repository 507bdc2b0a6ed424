#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build (cmake --preset fuzz) for SECONDS each (default 20),
# starting from its corpus in tests/fuzz/corpus/<name>/. What a run finds is kept in a scratch
# copy, so the corpus in the repo stays small; an input that crashes or hangs a target is copied to
# build/fuzz/findings/<name>/ and the script fails. Turn each finding into a regular test.
# FUZZ_JOBS targets run at once (default: the number of processors).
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
# One target: its summary line on success, the fault and the input's place on failure.
fuzz_one() {
  local name=$1
  mkdir -p "$scratch/$name" "build/fuzz/findings/$name"
  # A second an input is far more than any reader needs; 2 GB caps what a size field may claim.
  if "$bin/${name}_fuzz" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
      -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name/" \
      "$scratch/$name" "tests/fuzz/corpus/$name" >"$scratch/$name.log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
    echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, nothing found"
  else
    echo "fuzz $name: FOUND a fault, the input is in build/fuzz/findings/$name/" >&2
    grep -m 20 -E "ERROR|SUMMARY|broken:|==[0-9]+==|#[0-9] " "$scratch/$name.log" >&2 || true
    return 1
  fi
}

jobs=${FUZZ_JOBS:-$(nproc)}
failed=0
pids=()
for name in "${names[@]}"; do
  fuzz_one "$name" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
