#!/usr/bin/env bash
# Builds the Debian package tarnivo_<version>_<arch>.deb: a stripped Release that installs
# to /usr, made by CPack's DEB generator. Prints the package's path on the last line.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${PKG_BUILD_DIR:-build-pkg}
BUILD_DIR=$BUILD_DIR BUILD_TYPE=Release \
  CMAKE_ARGS="-DTARNIVO_TESTS=OFF -DTARNIVO_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr" tools/setup.sh
rm -f "$BUILD_DIR"/tarnivo_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
ls "$PWD/$BUILD_DIR"/tarnivo_*.deb
