#!/usr/bin/env bash
# Brings the translation catalogue up to date with the code: every text marked with Tr, N_,
# TrFormat (the game), Translate or CaptionAction (the real platform's own captions) is
# extracted into po/tarvane.pot (TrIn and NC_ with a context), and po/en.po gets the new ids
# (empty, to be translated) and loses the ones no longer used.
# With --check it changes nothing and fails when po/tarvane.pot is not what the code gives.
set -euo pipefail
cd "$(dirname "$0")/.."

extract() {
  # File names only, no line numbers: an edit elsewhere in a file leaves the catalogue as it is.
  find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
    xgettext --from-code=UTF-8 --language=C++ --files-from=- --output="$1" \
      --keyword= --keyword=Tr --keyword=N_ --keyword=Translate --keyword=CaptionAction:2 --keyword=TrFormat:1 \
      --keyword=TrIn:1c,2 --keyword=NC_:1c,2 \
      --flag=TrFormat:1:c-format --add-location=file --sort-by-file --no-wrap \
      --package-name=tarvane --msgid-bugs-address=maintainers@users.noreply.c-seed-31f775af.example
  # The date of extraction would make every run differ.
  sed -i '/^"POT-Creation-Date:/d' "$1"
}

if [ "${1:-}" = "--check" ]; then
  fresh=$(mktemp)
  trap 'rm -f "$fresh"' EXIT
  extract "$fresh"
  if ! diff -u po/tarvane.pot "$fresh" >&2; then
    echo "po/tarvane.pot is not what the code marks: run scripts/update-po.sh and translate the new entries in po/en.po" >&2
    exit 1
  fi
  exit 0
fi
extract po/tarvane.pot
if [ -f po/en.po ]; then
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap --add-location=file po/en.po po/tarvane.pot
else
  msginit --no-translator --locale=en_GB.UTF-8 --input=po/tarvane.pot --output-file=po/en.po --no-wrap
fi
