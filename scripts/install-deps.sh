#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libgtest-dev
          libgmock-dev libbenchmark-dev clang ffmpeg python3 python3-pil
          xvfb xauth xdotool imagemagick libclang-rt-dev
          desktop-file-utils appstream mandoc lintian dpkg-dev x11-utils xfonts-base openbox
          chromium epubcheck emscripten node-acorn bzip2 python3-websocket clang-format strace
          util-linux libzim-dev zim-tools kiwix-tools)
missing=()
# npm from Debian only where no npm is on the path (a Node.js install may bring its own).
command -v npm > /dev/null || packages+=(npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The test tools from npm, at the versions tests/web/package-lock.json pins, in
# tests/web/node_modules (axe-core, which the edition tests inject into Chromium).
web_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
want=$(sed -n 's/.*"axe-core": "\(.*\)".*/\1/p' "$web_tests/package.json")
have=$(sed -n 's/^ *"version": "\(.*\)".*/\1/p' "$web_tests/node_modules/axe-core/package.json" 2>/dev/null | head -1 || true)
if [ "$have" != "$want" ]; then
  echo "Installing the web tests' npm packages (tests/web/package-lock.json)"
  npm ci --prefix "$web_tests" --no-audit --no-fund --silent
fi
