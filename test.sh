#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless, the browser version's too.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
# The browser version: built with Emscripten and tested in headless Chromium.
tools/web_test.sh
