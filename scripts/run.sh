#!/usr/bin/env bash
# Installs what is missing, builds the reader, makes the demo almanac in run/ and starts the
# reader there. Arguments are passed to the reader (for example /KIMENT).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
mkdir -p run
build/release/karvonel-tool demo run
cd run
exec ../build/release/karvonel "$@"
