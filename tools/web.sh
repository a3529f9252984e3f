#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Builds the browser version into ${WEB_BUILD_DIR:-build-web}/site: the page, the module and
# its WebAssembly, and the fonts. Installs Emscripten and the font tools when missing
# (tools/setup.sh web).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${WEB_BUILD_DIR:-build-web}"

tools/setup.sh web

# Debian's emcc runs on the node on the PATH, which does not search Debian's module folder.
export NODE_PATH=/usr/share/nodejs
# Debian's Python, which has the font tools (another python3 may come first on the PATH).
emcmake cmake -S src/web -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DPython3_EXECUTABLE=/usr/bin/python3 >/dev/null
cmake --build "$BUILD" -j"${JOBS:-8}"
echo "$BUILD/site"
