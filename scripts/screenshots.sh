#!/usr/bin/env bash
# Regenerates the screenshots in docs/ from the demo almanac with docs/tour.script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release/karvonel-tool demo "$work"
mkdir -p "$work/tour"
build/release/karvonel-tool replay docs/tour.script -C "$work" --trace "$work/tour/trace.txt"
for shot in menu article results boss; do
  cp "$work/tour/$shot.png" "docs/$shot.png"
done
echo "docs/menu.png docs/article.png docs/results.png docs/boss.png regenerated"
