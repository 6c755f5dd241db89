#!/usr/bin/env bash
# Regenerates the screenshots in docs/ from the demo almanac with docs/tour.script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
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
# The HTML edition in a browser: the article with the portrait, in headless Chromium.
build/release/karvonel-tool html --dir "$work" "$work/site"
sandbox=()
if [ "$(id -u)" -eq 0 ]; then
  sandbox=(--no-sandbox)
fi
chromium --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1 \
  --user-data-dir="$work/profile" "${sandbox[@]}" --window-size=900,560 \
  --screenshot="$work/edition.png" "file://$work/site/B2-01.TXT.html" 2>/dev/null
cp "$work/edition.png" docs/edition.png
echo "docs/menu.png docs/article.png docs/results.png docs/boss.png docs/edition.png regenerated"
