#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them, each beside its floor: the cost of only
# reading or moving the same bytes. Prints one line per benchmark with its ratio to the
# floor (a further floor makes a row NAME/WHAT); the full Google Benchmark output is kept in
# build/bench/bench.log. Beside the search, grep looking for the same word in the same texts
# (unscrambled in one file, a whole process, the best of 20 runs); beside the full-screen
# picture, PIL decoding the same file (where python3-pil is installed); against a peer's best
# run stands our best repetition. IntroPacketWalk is no operation of the program but the
# bare walk over the intro's packets, what a pass cannot go below. Among them the choice of
# the directory at start-up (ChooseDirectory...), which must stay under 20 ms, and the editions
# of the demo (HtmlEdition and EpubEdition within 1 s each, TextEdition within 0.5 s).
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

# PIL's PCX decoder on the same picture, in its own process, the best of 5 x 20 decodings,
# beside the picture's best repetition (the table's figure when it ran only once).
picture_us=$(sed 's/\x1b\[[0-9;]*m//g' "$build/bench.log" |
  awk '$1 == "BM_ShowPicture_best" { print $2 }')
if [[ -z "$picture_us" ]]; then
  picture_us=$(awk '$1 == "ShowPicture" { print $2 }' "$build/bench.log")
fi
if [[ -n "$picture_us" ]]; then
  peer="$build/peer"
  "$build/bench/karvonel_bench" --peer_files="$peer"
  for python in python3 /usr/bin/python3; do
    if "$python" -c 'import PIL' 2> /dev/null; then
      pil_us=$("$python" - "$peer/MENUKEP.PCX" << 'EOF'
import io, sys, timeit
from PIL import Image
data = open(sys.argv[1], "rb").read()
def decode():
    picture = Image.open(io.BytesIO(data))
    picture.load()
print("%.1f" % (min(timeit.repeat(decode, number=20, repeat=5)) / 20 * 1e6))
EOF
)
      awk -v ours="$picture_us" -v pil="$pil_us" 'BEGIN {
        printf "%-24s %14.1f %14.1f %8.2f   (peer: PIL, in process, best of 5; ours: best; PIL / ours)\n",
               "ShowPicture/PIL", ours, pil, pil / ours }'
      break
    fi
  done
fi
