#!/usr/bin/env bash
# Installs the Debian packages a task needs, when any is missing.
#
#     scripts/install-deps.sh reader   building and running the reader (scripts/run.sh)
#     scripts/install-deps.sh web      building the web version (scripts/web.sh)
#     scripts/install-deps.sh test     everything the tests take (scripts/test.sh); also what
#                                      no argument installs
#
# Several groups may be named at once. The test group also makes the hu_HU.UTF-8 locale the
# tests of the Hungarian messages run in.
set -euo pipefail

# Building and running the reader: a compiler, CMake and Ninja, SDL2 and libpng, and gettext
# for the message catalogues the build compiles.
reader=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev gettext)
# The web build: emscripten (and node-acorn, which Debian's emscripten needs), beside the
# native karvonel-tool that makes the demo; bzip2 for zlib's source tarball it unpacks.
web=("${reader[@]}" emscripten node-acorn bzip2)
# The tests: GoogleTest and Google Benchmark; ffmpeg and PIL as decoders nobody here wrote;
# the window under Xvfb with a window manager; the install and package checks; headless
# Chromium for the editions and the web version, and Firefox for the web version's one file
# (driven through WebDriver BiDi, which it speaks itself); epubcheck; the other compilers and
# the formatter; the MIME database, xdg-utils with gio (its way to ask GLib for a file's type)
# and the user folders of a desktop; the locales; strace and util-linux (unshare) for the
# tests of what the reader opens and of a read-only almanac; libzim and its tools, with
# Kiwix's server, for the ZIM edition.
test=("${web[@]}" libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
      clang-format ffmpeg python3 python3-pil xvfb xauth xdotool imagemagick x11-utils
      xfonts-base openbox desktop-file-utils appstream mandoc lintian dpkg-dev chromium
      firefox-esr epubcheck python3-websocket shared-mime-info xdg-utils libglib2.0-bin
      xdg-user-dirs locales strace util-linux libzim-dev zim-tools kiwix-tools)

groups=("$@")
if [ ${#groups[@]} -eq 0 ]; then
  groups=(test)
fi
packages=()
for group in "${groups[@]}"; do
  case "$group" in
    reader) packages+=("${reader[@]}") ;;
    web) packages+=("${web[@]}") ;;
    test)
      packages+=("${test[@]}")
      # npm from Debian only where no npm is on the path (a Node.js install may bring its own).
      command -v npm > /dev/null || packages+=(npm)
      ;;
    *) echo "install-deps.sh: unknown group $group (reader, web or test)" >&2; exit 2 ;;
  esac
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for group in "${groups[@]}"; do
  [ "$group" = test ] || continue
  # The test tools from npm, at the versions tests/web/package-lock.json pins, in
  # tests/web/node_modules (axe-core, which the edition tests inject into Chromium).
  web_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  want=$(sed -n 's/.*"axe-core": "\(.*\)".*/\1/p' "$web_tests/package.json")
  have=$(sed -n 's/^ *"version": "\(.*\)".*/\1/p' "$web_tests/node_modules/axe-core/package.json" 2>/dev/null | head -1 || true)
  if [ "$have" != "$want" ]; then
    echo "Installing the web tests' npm packages (tests/web/package-lock.json)"
    npm ci --prefix "$web_tests" --no-audit --no-fund --silent
  fi
  # The Hungarian messages are tested under hu_HU.UTF-8, which a fresh machine has not made.
  if ! locale -a 2>/dev/null | grep -qix 'hu_HU\.utf-\?8'; then
    echo "Making the hu_HU.UTF-8 locale"
    "${sudo_cmd[@]}" sed -i 's/^# *\(hu_HU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^hu_HU\.UTF-8 UTF-8' /etc/locale.gen ||
      echo 'hu_HU.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen > /dev/null
    "${sudo_cmd[@]}" locale-gen > /dev/null
  fi
done
