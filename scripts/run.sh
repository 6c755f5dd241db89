#!/usr/bin/env bash
# Installs what is missing, builds the reader, makes the demo almanac in run/ and starts the
# reader there. Arguments are passed to the reader (for example /KIMENT).
# Without a display it says so and takes a short scripted tour of the demo instead, writing
# screenshots of what it shows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
mkdir -p run
build/release/karvonel-tool demo run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "No display here: taking a scripted tour of the demo almanac instead."
  mkdir -p run/tour
  rm -f run/KARVONEL.CFG
  build/release/karvonel-tool replay docs/tour.script -C run --trace run/tour/trace.txt
  echo "Screenshots of the tour are in $(pwd)/run/tour/ (the trace of pages shown is trace.txt)."
  exit 0
fi
cd run
exec ../build/release/karvonel "$@"
