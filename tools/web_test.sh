#!/usr/bin/env bash
# Builds the browser version and runs its tests in headless Chromium, then prints its
# measured goals. tools/web.sh installs Chromium and npm when missing; the test tools come
# from tests/web/package-lock.json (npm ci), and no browser is downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/web.sh >/dev/null
export TARNIVO_SITE="$PWD/${WEB_BUILD_DIR:-build-web}/site"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test tests/web/
# The goals depend on the machine's load; a miss is reported, not failed here.
node tests/web/measure.mjs || echo "web: a goal was missed on this machine (see above)"
