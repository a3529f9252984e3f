#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Installs what is missing (the game's packages and the rest: the tests', the package's, the
# browser version's), builds every target, and runs every test headless, the browser's too.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh test
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
# The browser version: built with Emscripten and tested in headless Chromium.
tools/web_test.sh
