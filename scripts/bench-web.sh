#!/usr/bin/env bash
# The web version's size and speed: builds the site (scripts/web.sh), takes the native
# reader's page layout time from the LayoutPage benchmark (scripts/bench.sh), then measures in
# headless Chromium the gzipped size of karvonel.wasm and karvonel.js (budget 1.5 MB), the size
# of the one-file reader (2 MB), what a first visit of the site transfers (2.5 MB), the time to
# the title picture's first frame on the site and from the one file (1 s), the CPU of the
# waiting reader, and page turns against the native work plus one frame.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh
native_us=$(scripts/bench.sh LayoutPage | awk '$1 == "LayoutPage" { print $2 }')
exec /usr/bin/python3 bench/web_bench.py build/web ${native_us:+"$native_us"}
