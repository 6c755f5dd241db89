#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them, each beside its floor: the cost of only
# reading or moving the same bytes. Prints one line per benchmark with its ratio to the
# floor; the full Google Benchmark output is kept in build/bench/bench.log. Among them the
# choice of the directory at start-up (ChooseDirectory...), which must stay under 20 ms.
#
#     scripts/bench.sh                  # every benchmark, median of 5 repetitions
#     scripts/bench.sh Search           # those whose name matches a regular expression
set -euo pipefail
cd "$(dirname "$0")/.."

filter="${1:-.}"
build=build/bench

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVONEL_BENCHMARKS=ON > /dev/null
cmake --build "$build" > /dev/null

"$build/bench/karvonel_bench" --benchmark_filter="$filter" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_color=false > "$build/bench.log" 2>&1 || {
  cat "$build/bench.log" >&2
  exit 1
}
sed -n '/^operation /,$p' "$build/bench.log"
