#!/usr/bin/env bash
# Installs what is missing, builds the reader and starts it.
#
#     scripts/run.sh                          the demo almanac in run/ (made there when run/
#                                             has no archive yet)
#     scripts/run.sh /KIMENT                  export mode in run/
#     scripts/run.sh /path/to/KARVONEL.DAT    the reader in that file's folder, on that file
#     scripts/run.sh /path/to/KARVONEL.DAT /KIMENT
#
# An argument that names an existing file, or ends in .DAT (any case), is the archive; the
# other arguments go to the reader. Without a display, export mode runs all the same; the
# reader itself takes a short scripted tour of the demo instead, writing screenshots of what
# it shows.
set -euo pipefail

archive=""
if [ $# -gt 0 ]; then
  lower=$(printf '%s' "$1" | tr '[:upper:]' '[:lower:]')
  if [ -f "$1" ] || [[ "$lower" == *.dat ]]; then
    archive=$(realpath -m -- "$1")
    shift
  fi
fi

cd "$(dirname "$0")/.."
if [ -n "$archive" ]; then
  if [ ! -f "$archive" ]; then
    echo "There is no archive $archive." >&2
    exit 2
  fi
  name=$(basename "$archive" | tr '[:upper:]' '[:lower:]')
  if [ "$name" != "karvonel.dat" ]; then
    echo "The reader reads the archive as KARVONEL.DAT (any case) in its folder: $archive" >&2
    echo "is named otherwise. Rename it, or put it in a folder of its own as KARVONEL.DAT." >&2
    exit 2
  fi
fi

scripts/install-deps.sh reader
cmake --preset release
cmake --build --preset release

export_mode=false
if [ $# -gt 0 ] && [ "$(printf '%s' "$1" | tr '[:lower:]' '[:upper:]')" = "/KIMENT" ]; then
  export_mode=true
fi
display=true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  display=false
fi

if [ -n "$archive" ]; then
  folder=$(dirname "$archive")
  if $display; then
    exec build/release/karvonel --dir "$folder" "$@"
  elif $export_mode; then
    # Export mode opens no window; SDL's headless driver stands in for the display.
    SDL_VIDEODRIVER=dummy exec build/release/karvonel --dir "$folder" "$@"
  fi
  echo "No display here: the reader needs one (export mode does not: add /KIMENT)." >&2
  exit 1
fi

mkdir -p run
if ls -A run | grep -qix 'karvonel\.dat'; then
  echo "run/ holds an archive already and it is used as it is. For a fresh demo almanac:"
  echo "    build/release/karvonel-tool demo run --force"
else
  build/release/karvonel-tool demo run
fi
if ! $display; then
  if $export_mode; then
    cd run
    SDL_VIDEODRIVER=dummy exec ../build/release/karvonel "$@"
  fi
  echo "No display here: taking a scripted tour of the demo almanac instead."
  mkdir -p run/tour
  rm -f run/KARVONEL.CFG
  build/release/karvonel-tool replay docs/tour.script -C run --trace run/tour/trace.txt
  echo "Screenshots of the tour are in $(pwd)/run/tour/ (the trace of pages shown is trace.txt)."
  exit 0
fi
cd run
exec ../build/release/karvonel "$@"
