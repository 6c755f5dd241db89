#!/usr/bin/env bash
# Brings Debian's sources of zlib and libpng, the versions the native build links, into
# build/web-sources/ for the browser build: the editions made in the page write their PNG
# pictures with the same code as karvonel-tool, so the files come out the same bytes.
# apt-get works here on a list of its own (build/web-sources/apt), leaving the system's as
# they are. Once the sources are unpacked, nothing is fetched again.
#   scripts/web-sources.sh   (prints the folder)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD/build/web-sources"
upstream() { dpkg-query -W -f='${Version}' "$1" | sed -e 's/^[0-9]*://' -e 's/[-+~].*//' -e 's/\.dfsg.*//'; }
zlib_version=$(upstream zlib1g)
png_version=$(upstream libpng16-16)
if [ -f "$root/zlib-$zlib_version/deflate.c" ] && [ -f "$root/libpng-$png_version/pngwrite.c" ]; then
  echo "$root"
  exit 0
fi
apt="$root/apt"
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$root/download"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
cat > "$apt/sources.list" <<LIST
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian-security $codename-security main
LIST
options=(-o "Dir::State::Lists=$apt/lists" -o "Dir::Etc::SourceList=$apt/sources.list"
         -o "Dir::Etc::SourceParts=$apt/none" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1
         -o APT::Sandbox::User=root -qq)
apt-get "${options[@]}" update >&2
(cd "$root/download" && apt-get "${options[@]}" source --download-only zlib libpng1.6 >&2)
for tarball in "$root"/download/zlib_"$zlib_version"*.orig.tar.* \
               "$root"/download/libpng1.6_"$png_version".orig.tar.*; do
  tar -xf "$tarball" -C "$root"
done
# zlib's folder is named after its upstream version, with or without Debian's suffix.
for folder in "$root"/zlib-"$zlib_version"*; do
  [ "$folder" = "$root/zlib-$zlib_version" ] || mv "$folder" "$root/zlib-$zlib_version"
done
test -f "$root/zlib-$zlib_version/deflate.c" && test -f "$root/libpng-$png_version/pngwrite.c"
echo "$root"
