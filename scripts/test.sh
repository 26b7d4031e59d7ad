#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest: the logic
# tests on the headless platform and the end-to-end checks of the real window, which start
# their own Xvfb (no display needed). Then the test programs once more in a second build folder
# with AddressSanitizer and UndefinedBehaviorSanitizer (the game itself and the window checks
# are left out there). Each test program runs once as a whole (a few long ones in shards).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# ccache, when installed, for the sanitizer build too (CMake reads these).
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
export SDL_AUDIODRIVER=dummy
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --timeout 600

# Every test program, and the corpus runs of the fuzz targets, under the sanitizers. Only the
# test programs are built; the end-to-end checks need the real game and are left out.
ASAN_DIR="${BUILD_DIR:-build}-asan"
cmake -S . -B "$ASAN_DIR" -DTARVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
mapfile -t TEST_PROGRAMS < <(cmake --build "$ASAN_DIR" --target help | sed -n 's/^\.\.\. \(test_[a-z_0-9]*\|corpus_[a-z_0-9]*\).*/\1/p')
cmake --build "$ASAN_DIR" -j"$(nproc)" --target "${TEST_PROGRAMS[@]}"
ctest --test-dir "$ASAN_DIR" --output-on-failure -j"$(nproc)" --timeout 600 -E '^e2e_'
