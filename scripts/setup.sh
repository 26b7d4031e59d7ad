#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (only the missing ones),
# then configures and builds into build/ (or $BUILD_DIR, with $BUILD_TYPE and any CMake options
# given as arguments). Run by the two commands of the README; with --packages-only it installs the
# packages and stops (the package command builds only the game, in its own folder).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev libgl-dev
  libsdl2-dev libsdl2-mixer-dev fluidsynth fluid-soundfont-gm timgm6mb-soundfont
  libfluidsynth-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-extra
  gettext
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xdg-utils
  lintian desktop-file-utils appstream
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick libx11-dev libxtst-dev
  qt6-wayland sway jq
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" = --packages-only ] && exit 0

# ccache, when installed, makes a rebuild of unchanged sources nearly free (CMake reads these);
# paths below the repository are hashed relative to it, so a clone in another folder shares the
# cache (but for the objects built with a precompiled header, which name the folder).
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
fi
BUILD_DIR="${BUILD_DIR:-build}"
# Ninja for a new build folder (it starts the next compile the moment one ends, and its log
# shows what took long); a folder made earlier keeps the generator it was made with.
generator=()
[ -f "$BUILD_DIR/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S . -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
