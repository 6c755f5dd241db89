#!/usr/bin/env bash
# Builds the reader for web browsers into build/web/: index.html, page.js, karvonel.js,
# karvonel.wasm and the demo almanac (with gzipped copies that the page takes when it can), a
# static site for any web server; and karvonel.html, the whole reader in one file that a
# browser opens from disk (it makes the demo almanac itself).
#   scripts/web.sh [--tool KARVONEL-TOOL] [--serve [--port N]]
# --tool makes the demo with a karvonel-tool already built (else one is built here);
# --serve then serves the site on 127.0.0.1 (port 8640 unless --port) until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=false
port=8640
tool=""
usage() {
  echo "usage: scripts/web.sh [--tool KARVONEL-TOOL] [--serve [--port N]]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=true ;;
    --port)
      [ $# -ge 2 ] || usage
      port="$2"
      shift
      ;;
    --tool)
      [ $# -ge 2 ] || usage
      tool="$(realpath "$2")"
      shift
      ;;
    *) usage ;;
  esac
  shift
done
scripts/install-deps.sh web
jobs=6

# Debian's emscripten runs its JavaScript steps on node and finds their modules (acorn)
# where Debian keeps them.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

if [ -z "$tool" ]; then
  cmake -S . -B build/web-tool -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVONEL_WINDOW=OFF \
        -DKARVONEL_TESTS=OFF >/dev/null
  cmake --build build/web-tool --target karvonel-tool -j"$jobs"
  tool="$PWD/build/web-tool/karvonel-tool"
fi

sources=$(scripts/web-sources.sh)

# (emcmake tells the configure line it runs on standard error: not a message.)
# KARVONEL_WERROR=ON in the environment (scripts/test.sh) makes every warning an error here too.
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DKARVONEL_WINDOW=OFF -DKARVONEL_TESTS=OFF -DKARVONEL_WERROR="${KARVONEL_WERROR:-OFF}" \
        -DKARVONEL_WEB_SOURCES="$sources" 2> >(grep -v '^configure: ' >&2) >/dev/null
cmake --build build/web-build --target karvonel_web -j"$jobs"

site=build/web
mkdir -p "$site"
cp host/web/index.html host/web/page.js build/web-build/host/web/karvonel.js \
   build/web-build/host/web/karvonel.wasm "$site/"
# The demo almanac, fresh from the tool (the site's copy is the build's own, never an owner's).
demo_dir=$(mktemp -d)
trap 'rm -rf "$demo_dir"' EXIT
"$tool" demo "$demo_dir" >/dev/null
cp "$demo_dir/KARVONEL.DAT" "$site/KARVONEL.DAT"
for file in karvonel.wasm KARVONEL.DAT; do
  gzip -9 -n -c "$site/$file" > "$site/$file.gz"
done
python3 host/web/one_file.py "$site" "$site/karvonel.html"
echo "web: $site/ ($(stat -c %s "$site/karvonel.wasm.gz") + $(gzip -9c "$site/karvonel.js" | wc -c) bytes gzipped)"
echo "web: $site/karvonel.html ($(stat -c %s "$site/karvonel.html") bytes)"

if $serve; then
  echo "web: serving on http://127.0.0.1:$port/ (Ctrl+C ends)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
