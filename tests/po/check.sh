#!/usr/bin/env bash
# The translation catalogue is complete: po/tarvane.pot is what the code marks, every entry
# of po/en.po is translated and none is fuzzy, msgfmt --check accepts it, and every Japanese
# text written in the code is marked for the catalogue (a text added without Tr, N_ or
# TrFormat fails here, naming it).
set -euo pipefail
cd "$(dirname "$0")/../.."
fail=0

scripts/update-po.sh --check || fail=1

msgfmt --check --output-file=/dev/null po/en.po || fail=1
for kind in only-fuzzy untranslated; do
  entries=$(msgattrib --$kind --no-obsolete --no-wrap po/en.po)
  # msgattrib prints the header (an empty id) with any entry it finds.
  if echo "$entries" | grep -q '^msgid "..*"'; then
    echo "po/en.po has ${kind#only-} entries:" >&2
    echo "$entries" | grep -A1 '^msgid "..*"' >&2
    fail=1
  fi
done

# Every string literal of the code with a Japanese character, against the catalogue's ids.
# Left out: the effects' file names and the names of the two languages (shown as they are in
# both). The headless platform shows nothing.
ids() { grep -E '^msgid ' | sed -e 's/^msgid "//' -e 's/"$//' | LC_ALL=C sort -u; }
all=$(find src -name '*.cpp' -o -name '*.h' | grep -v '^src/platform/headless/' |
  LC_ALL=C sort | xgettext -a --from-code=UTF-8 --language=C++ --files-from=- --output=- --no-location --no-wrap 2>/dev/null |
  ids | grep -P '[\x{3000}-\x{30ff}\x{4e00}-\x{9fff}\x{ff00}-\x{ffef}]' | grep -v -E '^wav/.*\.wav$' |
  grep -v -x -F -e '言語 / Language' -e '日本語' || true)
marked=$(ids < po/tarvane.pot)
unmarked=$(LC_ALL=C comm -23 <(echo "$all" | LC_ALL=C sort -u) <(echo "$marked") | sed '/^$/d')
if [ -n "$unmarked" ]; then
  echo "Japanese texts in the code that the catalogue does not have (mark them with Tr, N_ or TrFormat," >&2
  echo "run scripts/update-po.sh and translate them in po/en.po):" >&2
  echo "$unmarked" >&2
  fail=1
fi

if [ "$fail" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
exit "$fail"
