#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Builds the browser version and runs its tests in each engine a player has: Chromium
# (playwright-core), Firefox ESR (puppeteer-core over WebDriver BiDi) and WebKitGTK
# (WebKitWebDriver and MiniBrowser under Xvfb, through selenium-webdriver), at a laptop's
# page (1366x657) and a phone's, in landscape and portrait (844x390, 390x844: touch in
# Chromium), then prints the measured goals. The engines run side by side; tools/web.sh
# installs what is missing (tools/setup.sh web); the test tools come from
# tests/web/package-lock.json (npm ci) and no browser is downloaded.
#   WEB_ENGINES="chromium firefox webkit"  WEB_VIEWPORTS="1366x657 844x390 390x844"
set -euo pipefail
cd "$(dirname "$0")/.."

tools/web.sh >/dev/null
export TARNIVO_SITE="$PWD/${WEB_BUILD_DIR:-build-web}/site"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

ENGINES=(${WEB_ENGINES:-chromium firefox webkit})
VIEWPORTS=(${WEB_VIEWPORTS:-1366x657 844x390 390x844})
LOGS=$(mktemp -d)
# Each engine's files share the cores with the other engines' (timing tests need their frames):
# at most three files at a time each.
per_engine=$(( $(nproc) / ${#ENGINES[@]} ))
(( per_engine >= 1 )) || per_engine=1
(( per_engine <= 3 )) || per_engine=3

start=$SECONDS
pids=()
for engine in "${ENGINES[@]}"; do
  (
    status=0
    for viewport in "${VIEWPORTS[@]}"; do
      TARNIVO_ENGINE=$engine TARNIVO_VIEWPORT=$viewport \
        node --test --test-concurrency="$per_engine" tests/web/ >"$LOGS/$engine-$viewport.log" 2>&1 || status=1
    done
    exit $status
  ) &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done

# Each run's report, then the table of runs, then one closing line for the whole.
passed=0
fails=0
table=""
for engine in "${ENGINES[@]}"; do
  for viewport in "${VIEWPORTS[@]}"; do
    log="$LOGS/$engine-$viewport.log"
    echo "== $engine at $viewport"
    cat "$log"
    p=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$log" | tail -1)
    f=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$log" | tail -1)
    s=$(sed -n 's/^# skipped \([0-9]*\)$/\1/p' "$log" | tail -1)
    passed=$((passed + ${p:-0}))
    fails=$((fails + ${f:-1}))
    table+=$(printf '%-9s %-9s pass %3s  fail %3s  skipped %3s' "$engine" "$viewport" "${p:-?}" "${f:-?}" "${s:-0}")$'\n'
  done
done
rm -rf "$LOGS"
echo "== web tests by engine and viewport ($((SECONDS - start)) s)"
printf '%s' "$table"

# The goals depend on the machine's load; a miss is reported, not failed here.
node tests/web/measure.mjs || echo "web: a goal was missed on this machine (see above)"
echo "web: $passed passed, $fails failed"
exit $failed
