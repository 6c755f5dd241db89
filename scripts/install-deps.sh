#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libgtest-dev
          libgmock-dev libbenchmark-dev clang ffmpeg python3 python3-pil
          xvfb xauth xdotool imagemagick libclang-rt-dev
          desktop-file-utils appstream mandoc lintian dpkg-dev x11-utils xfonts-base openbox
          chromium epubcheck emscripten node-acorn python3-websocket clang-format
          libzim-dev zim-tools kiwix-tools)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
