#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest, in one build
# with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/): the logic tests on the
# headless platform, the corpus runs of the fuzz targets, the real platform's tests, and the
# end-to-end checks of the real window, which start their own Xvfb (no display needed) and run
# the sanitized game there. Each test program runs once as a whole (a few long ones in shards).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-asan}"
BUILD_DIR="$BUILD_DIR" BUILD_TYPE=Debug scripts/setup.sh -DTARVANE_SANITIZE=ON
export SDL_AUDIODRIVER=dummy
# Three times as many tests at once as processors: the window checks and the sound checks that
# play in real time mostly wait, and the test programs beside them run at a lower priority (see
# tarvane_add_gtest).
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(( $(nproc) * 3 ))" --timeout 600
