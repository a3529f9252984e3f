#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Builds the Debian package tarnivo_<version>-<revision>_<arch>.deb: a stripped Release that
# installs to /usr with the game in /usr/games, compiled with Debian's hardening flags
# (dpkg-buildflags), made by CPack's DEB generator. Prints the package's path on the last line.
#
# The maintainer comes from DEBFULLNAME and DEBEMAIL, as for Debian's own tools (DEBEMAIL
# may also be "Name <address>"); a local build without them names a local builder at an
# address that cannot exist.
set -euo pipefail
cd "$(dirname "$0")/.."

name=${DEBFULLNAME:-}
mail=${DEBEMAIL:-}
if [[ $mail == *"<"*">"* ]]; then
  [ -n "$name" ] || name=$(sed 's/ *<.*//' <<<"$mail")
  mail=$(sed 's/.*<\(.*\)>.*/\1/' <<<"$mail")
fi
maintainer="${name:-Tarnivo local build} <${mail:-local-build@tarnivo.invalid}>"

BUILD_DIR=${PKG_BUILD_DIR:-build-pkg}
mkdir -p "$BUILD_DIR"
# Every hardening feature, bindnow and PIE too; CMake takes no CPPFLAGS, so they join
# CXXFLAGS. Flags with spaces reach CMake through an initial cache file.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cat >"$BUILD_DIR/debian.cmake" <<CMAKE
set(CMAKE_CXX_FLAGS "$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS "$(dpkg-buildflags --get LDFLAGS)" CACHE STRING "" FORCE)
set(TARNIVO_MAINTAINER "$maintainer" CACHE STRING "" FORCE)
set(CMAKE_STRIP "$PWD/tools/deb_strip.sh" CACHE FILEPATH "" FORCE)
CMAKE
BUILD_DIR=$BUILD_DIR BUILD_TYPE=Release \
  CMAKE_ARGS="-C $PWD/$BUILD_DIR/debian.cmake -DTARNIVO_TESTS=OFF -DTARNIVO_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
-DCMAKE_INSTALL_BINDIR=games" tools/setup.sh package
rm -f "$BUILD_DIR"/tarnivo_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
ls "$PWD/$BUILD_DIR"/tarnivo_*.deb
