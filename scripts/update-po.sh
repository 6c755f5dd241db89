#!/usr/bin/env bash
# The message template po/karvonel.pot from the sources (every Tr("...") of the programs), and
# each po/LANG.po brought up to it; new messages come in untranslated, for a translator.
#     scripts/update-po.sh              po/karvonel.pot and po/*.po
#     scripts/update-po.sh --pot FILE   only the template, into FILE (for the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
pot=po/karvonel.pot
only_pot=false
if [ "${1:-}" = "--pot" ]; then
  pot="$2"
  only_pot=true
fi
# The programs' sources; the browser host keeps its own words in its page.
mapfile -t sources < <(find app archive boss console gfx host input intro pc tools viewer \
                            \( -name '*.cpp' -o -name '*.h' \) -not -path 'host/web/*' |
                       LC_ALL=C sort)
xgettext --from-code=UTF-8 --language=C++ --add-location=file --keyword= --keyword=Tr:1 --keyword=TrLater:1 --sort-by-file \
         --add-comments=TRANSLATORS: --package-name=karvonel --package-version=1.0 \
         --msgid-bugs-address=karvonel@example.org -o "$pot" "${sources[@]}"
if $only_pot; then
  exit 0
fi
for po in po/*.po; do
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file --sort-by-file "$po" "$pot"
  # A message no source says any more is dropped, not kept commented out at the end.
  msgattrib --no-obsolete --sort-by-file -o "$po" "$po"
done
