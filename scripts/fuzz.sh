#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, one after the other.
#
#     scripts/fuzz.sh            # about 8 seconds a target, two minutes in all
#     scripts/fuzz.sh 600        # 10 minutes a target
#     scripts/fuzz.sh 60 layout_fuzzer search_fuzzer
#     scripts/fuzz.sh --parallel 600  # every target at once, one core each
#
# The corpus each target grows is kept in build/fuzz/corpus/ and used again by the next run;
# the seeds are made afresh from the demo content each time. A crash, a failed check, a
# hang or a leak fails the script; the input that caused it is left in build/fuzz/artifacts/
# and can be replayed with build/fuzz/fuzz/TARGET FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

parallel=0
if [ "${1:-}" = "--parallel" ]; then
  parallel=1
  shift
fi
seconds="${1:-8}"
shift || true

# Warnings are errors when KARVONEL_WERROR=ON is in the environment (scripts/test.sh).
cmake --preset fuzz -DKARVONEL_WERROR="${KARVONEL_WERROR:-OFF}" > /dev/null
cmake --build --preset fuzz

build=build/fuzz
mapfile -t all_targets < "$build/fuzz/fuzzers.txt"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=("${all_targets[@]}")
fi

rm -rf "$build/seeds"
"$build/fuzz/make_fuzz_seeds" "$build/seeds" > /dev/null
mkdir -p "$build/logs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Runs one target and leaves its one-line summary (and whether it failed) beside its log.
run_target() {
  local target="$1"
  local corpus="$build/corpus/$target"
  local seeds="$build/seeds/$target"
  local artifacts="$build/artifacts/$target"
  local log="$build/logs/$target.log"
  local summary="$build/logs/$target.summary"
  mkdir -p "$corpus" "$seeds" "$artifacts"
  local status=0
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" > "$log" 2>&1 ||
    status=$?
  local runs rate coverage
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
  if [ "$status" -eq 0 ]; then
    printf '%-18s ok      %10s runs  %6s/s  %s\n' "$target" "${runs:-?}" "${rate:-?}" "${coverage:-}" > "$summary"
  else
    {
      printf '%-18s FAILED  (exit %s) see %s and %s\n' "$target" "$status" "$log" "$artifacts"
      grep -m 1 -E 'ERROR|fuzz check failed|runtime error|deadly signal|timeout' "$log" || true
    } > "$summary"
    touch "$build/logs/$target.failed"
  fi
}

rm -f "$build"/logs/*.failed
if [ "$parallel" -eq 1 ]; then
  for target in "${targets[@]}"; do run_target "$target" & done
  wait
  for target in "${targets[@]}"; do cat "$build/logs/$target.summary"; done
else
  for target in "${targets[@]}"; do
    run_target "$target"
    cat "$build/logs/$target.summary"
  done
fi

failed=()
for target in "${targets[@]}"; do
  if [ -e "$build/logs/$target.failed" ]; then failed+=("$target"); fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} target(s) failed: ${failed[*]}"
  exit 1
fi
