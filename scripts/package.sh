#!/usr/bin/env bash
# Builds the Debian package build-deb/tarvane_VERSION_ARCH.deb: a Release build installed
# under /usr, its library dependencies computed by dpkg-shlibdeps (the fonts, a soundfont and
# Qt's X11 plug-in are added by name), then checked with lintian, which must report no error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --packages-only
DEB_DIR="${DEB_DIR:-build-deb}"
# Only the game and what it installs are built (Ninja prints each step as it goes); the tests and
# benchmarks stay out of the package.
generator=()
[ -f "$DEB_DIR/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S . -B "$DEB_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$DEB_DIR" -j"$(nproc)" --target tarvane content install_files
rm -f "$DEB_DIR"/tarvane_*.deb
(cd "$DEB_DIR" && cpack -G DEB >/dev/null)
deb=$(ls "$DEB_DIR"/tarvane_*.deb)
lintian --fail-on error "$deb"
echo "$deb"
