#!/usr/bin/env bash
# Builds the Debian package in the release build and checks it: lintian reports no errors,
# the library dependencies were worked out by dpkg-shlibdeps, every file is in its place, and
# apt would install it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release > /dev/null
cmake --build --preset release
build=build/release
rm -f "$build"/karvonel_*.deb
(cd "$build" && cpack -G DEB > /dev/null)
debs=("$build"/karvonel_*.deb)
deb=${debs[0]}
echo "package: $deb"
fail() { echo "package-test: $*" >&2; exit 1; }

# lintian fails on errors; its warnings are shown. One run gives both.
lintian_status=0
lintian_report=$(lintian --fail-on error "$deb" 2>&1) || lintian_status=$?
printf '%s\n' "$lintian_report" | grep -v '^running with root privileges' || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libpng16-16 libstdc++6; do
  grep -q "$library (>= " <<< "$depends" || fail "Depends lacks $library: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/karvonel ./usr/bin/karvonel-tool ./usr/share/karvonel/KARVONEL.DAT \
    ./usr/share/applications/hu.karvonel.karvonel.desktop \
    ./usr/share/metainfo/hu.karvonel.karvonel.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/karvonel.png \
    ./usr/share/icons/hicolor/256x256/apps/karvonel.png \
    ./usr/share/man/man6/karvonel.6.gz ./usr/share/man/man1/karvonel-tool.1.gz \
    ./usr/share/man/hu/man6/karvonel.6.gz ./usr/share/mime/packages/hu.karvonel.karvonel.xml \
    ./usr/share/locale/hu/LC_MESSAGES/karvonel.mo \
    ./usr/share/doc/karvonel/copyright ./usr/share/doc/karvonel/changelog.gz \
    ./usr/share/doc/karvonel/README.md; do
  grep -qxF "$file" <<< "$files" || fail "$file is not in the package"
done

# What apt would do with it, without doing it.
apt-get install --simulate --no-install-recommends "./$deb" > "$build/apt-simulate.log" 2>&1 ||
  { cat "$build/apt-simulate.log" >&2; fail "apt cannot install the package"; }
echo "package-test: $deb passes"
