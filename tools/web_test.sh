#!/usr/bin/env bash
# Builds the browser version and runs its tests in headless Chromium, then prints its
# measured goals. Installs Chromium and npm when missing; the test tools come from
# tests/web/package-lock.json (npm ci), and no browser is downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

tools/web.sh >/dev/null
export TARNIVO_SITE="$PWD/${WEB_BUILD_DIR:-build-web}/site"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test tests/web/
# The goals depend on the machine's load; a miss is reported, not failed here.
node tests/web/measure.mjs || echo "web: a goal was missed on this machine (see above)"
