#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Installs what Tarnivo needs on Debian 12 when it is missing (as root through apt-get,
# otherwise through sudo), then configures and builds into ${BUILD_DIR:-build}.
#
#   tools/setup.sh game     what building and running the game needs; builds the game alone
#   tools/setup.sh package  the game's and the Debian package's; builds what CMAKE_ARGS asks
#   tools/setup.sh web      the browser version's packages; builds nothing (tools/web.sh does)
#   tools/setup.sh [test]   everything: the game's, the package's, the tests', the browser's;
#                           builds every target
#
# Quiet: a line for each step on stderr; the whole log of a step that fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# One list per purpose. Packages a new test needs go to TEST_PACKAGES.
GAME_PACKAGES=(build-essential cmake qt6-base-dev libgl-dev gettext qt6-qpa-plugins libqt6svg6
               qt6-translations-l10n fonts-ipafont-gothic fonts-ipafont-mincho fontconfig)
PACKAGE_PACKAGES=(dpkg-dev file po4a lintian man-db groff-base appstream desktop-file-utils)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev
               xvfb xdotool x11-utils wmctrl openbox xfwm4 python3 python3-pyatspi at-spi2-core dbus-x11
               clang clang-format clang-tidy libclang-rt-14-dev weston qt6-wayland scrot)
WEB_PACKAGES=(emscripten node-acorn python3-fonttools python3-brotli librsvg2-bin chromium firefox-esr
              webkit2gtk-driver xvfb scrot fonts-ipafont-gothic fonts-ipafont-mincho cmake python3)

purpose=${1:-test}
case "$purpose" in
  game) wanted=("${GAME_PACKAGES[@]}") ;;
  package) wanted=("${GAME_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}") ;;
  web) wanted=("${WEB_PACKAGES[@]}") ;;
  test) wanted=("${GAME_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}") ;;
  *)
    echo "usage: tools/setup.sh [game|package|web|test]" >&2
    exit 2
    ;;
esac

BUILD_DIR=${BUILD_DIR:-build}
log_dir="$BUILD_DIR"
[ "$purpose" != web ] || log_dir="${WEB_BUILD_DIR:-build-web}"
mkdir -p "$log_dir"

# Runs a step with its output in a log; a failing step prints its log in full.
step() {
  local log="$log_dir/$1.log"
  shift
  if ! "$@" >"$log" 2>&1; then
    echo "failed: $* (log: $log)" >&2
    # Make's progress lines say nothing about the failure; the rest is the error in full.
    grep -v -E '^\[ *[0-9]+%\] (Building|Linking|Built target|Generating|Compiling|Automatic)' "$log" >&2 || true
    exit 1
  fi
}

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The browser's tests run npm, which may come with a Node.js from elsewhere than Debian.
if [ "$purpose" = web ] || [ "$purpose" = test ]; then
  command -v npm >/dev/null || missing+=(npm)
fi
if ((${#missing[@]})); then
  echo "Installing ${#missing[@]} Debian packages: ${missing[*]}" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  # sudo may ask for a password: not into a log.
  [ -z "$SUDO" ] || sudo -v
  step apt-update $SUDO apt-get update
  step apt-install env DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
[ "$purpose" = web ] && exit 0

jobs=${JOBS:-$(nproc)}
if [ "$purpose" = game ]; then
  # The game alone: a first build neither needs nor builds the tests and benchmarks; a
  # build folder configured for them before keeps them.
  options=()
  [ -f "$BUILD_DIR/CMakeCache.txt" ] || options=(-DTARNIVO_TESTS=OFF -DTARNIVO_BENCH=OFF)
  echo "Building the game in $BUILD_DIR/" >&2
  # shellcheck disable=SC2086
  step configure cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${options[@]}" ${CMAKE_ARGS:-}
  step build cmake --build "$BUILD_DIR" -j"$jobs" --target tarnivo
else
  echo "Building in $BUILD_DIR/ (log: $BUILD_DIR/build.log)" >&2
  tests=(-DTARNIVO_TESTS=ON -DTARNIVO_BENCH=ON)
  [ "$purpose" = test ] || tests=()
  # shellcheck disable=SC2086
  step configure cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${tests[@]}" ${CMAKE_ARGS:-}
  step build cmake --build "$BUILD_DIR" -j"$jobs"
fi
