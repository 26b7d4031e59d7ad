#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest: the logic
# tests on the headless platform and the end-to-end checks of the real window, which start
# their own Xvfb (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export SDL_AUDIODRIVER=dummy
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --timeout 600
