#!/usr/bin/env bash
# The Debian package of this build: made by cpack into a scratch folder (installed under /usr as
# scripts/package.sh does), its control fields checked, and lintian must report no error.
#
# Usage: package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvane-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (package): $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr \
  >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/tarvane_*.deb) || fail "cpack made no package"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in fonts-ipafont-gothic fonts-ipafont-mincho "fluid-soundfont-gm | timgm6mb-soundfont" qt6-qpa-plugins \
         libqt6widgets6 libsdl2-mixer-2.0-0 libfluidsynth3 libc6; do
  grep -q "\(^\|, \)$p\( \|,\|$\)" <<<"$depends" || fail "the package does not depend on $p"
done
dpkg-deb -c "$deb" >"$work/contents"
grep -q ' \./usr/games/tarvane$' "$work/contents" || fail "no /usr/games/tarvane in the package"
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
echo "lintian: $(grep -c '^E:' "$work/lintian.log" || true) errors, $(grep -c '^W:' "$work/lintian.log" || true) warnings"
echo "PASS (package)"
