#!/usr/bin/env bash
# Builds the browser version into ${WEB_BUILD_DIR:-build-web}/site: the page, the module and
# its WebAssembly, and the fonts. Installs Emscripten and the font tools when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${WEB_BUILD_DIR:-build-web}"

PACKAGES=(emscripten node-acorn python3-fonttools python3-brotli fonts-ipafont-gothic fonts-ipafont-mincho librsvg2-bin cmake)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Debian's emcc runs on the node on the PATH, which does not search Debian's module folder.
export NODE_PATH=/usr/share/nodejs
# Debian's Python, which has the font tools (another python3 may come first on the PATH).
emcmake cmake -S src/web -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DPython3_EXECUTABLE=/usr/bin/python3 >/dev/null
cmake --build "$BUILD" -j"${JOBS:-8}"
echo "$BUILD/site"
