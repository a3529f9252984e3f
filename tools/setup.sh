#!/usr/bin/env bash
# Installs what Tarnivo needs on Debian 12 when it is missing (as root through apt-get,
# otherwise through sudo), then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake qt6-base-dev qt6-qpa-plugins libqt6svg6 libgl-dev libgtest-dev libbenchmark-dev
          fonts-ipafont-gothic fonts-ipafont-mincho fontconfig
          xvfb xdotool x11-utils openbox python3 python3-pyatspi at-spi2-core dbus-x11
          clang clang-format clang-tidy libclang-rt-14-dev
          dpkg-dev file appstream desktop-file-utils man-db groff-base gettext qt6-translations-l10n
          weston qt6-wayland lintian po4a scrot
          emscripten node-acorn python3-fonttools python3-brotli chromium firefox-esr webkit2gtk-driver librsvg2-bin)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
