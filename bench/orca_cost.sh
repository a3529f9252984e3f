#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# A screen reader's cost: the game's CPU while its reels spin with the real Orca listening
# (its speech server off, as there is no audio device; what it would say goes to its debug
# log), against the same run with no screen reader and no accessibility bus at all, on both
# screens that spin (the main screen's three columns, the hell level's twelve reels). The
# runs alternate, so that a change in the machine's load falls on both alike. Prints the
# rows of the table and whether Orca said the spin's start.
#
#   bench/orca_cost.sh BUILD_DIR     RUN_SECONDS=5 REPEATS=3
set -euo pipefail
B=$(cd "$1" && pwd)
# Orca with no speech server, its debug log written as it speaks.
ORCA=$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/orca_private.py
RUN_SECONDS=${RUN_SECONDS:-5}
REPEATS=${REPEATS:-3}

WORK=$(mktemp -d)
PIDS=()
# Ends a process this script started: politely, then (Orca may hang in its own shutdown
# once the bus is gone) for good.
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do stop "${PIDS[i]}"; done
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
PIDS+=($!)
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$WORK/display")"
export XDG_RUNTIME_DIR=$WORK/runtime HOME=$WORK/home
mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$HOME"
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
cd "$WORK"

LAUNCHER=""
for p in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  if [ -x "$p" ]; then LAUNCHER=$p; break; fi
done
[ -n "$LAUNCHER" ] && command -v orca >/dev/null || { echo "orca_cost: Orca or the AT-SPI bus is missing"; exit 1; }

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

with_orca() {  # mode, run
  local mode=$1 r=$2 log="$WORK/orca-$1-$2.debug"
  rm -f "$WORK/dbus-address"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK/dbus-address" >/dev/null 2>&1 &
  local dbus=$!
  PIDS+=("$dbus")
  for _ in $(seq 100); do [ -s "$WORK/dbus-address" ] && break; sleep 0.05; done
  export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$WORK/dbus-address")
  # The launcher starts the bus and the registry as its children: in a group of their own.
  setsid "$LAUNCHER" --launch-immediately >/dev/null 2>&1 &
  local launcher=$!
  PIDS+=("$launcher")
  for _ in $(seq 100); do
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.05
  done
  /usr/bin/python3 "$ORCA" "$WORK/orca-prefs" "$log" >"$WORK/orca.out" 2>&1 &
  local orca=$!
  PIDS+=("$orca")
  for _ in $(seq 300); do grep -q "Screen reader on" "$log" 2>/dev/null && break; sleep 0.1; done
  local o0 o1
  o0=$(cpu_ticks "$orca")
  env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$B/bench/tarnivo_perf" "$mode" --seconds "$RUN_SECONDS" \
    >"$WORK/perf-$mode+orca-$r.txt"
  o1=$(cpu_ticks "$orca")
  echo "orca_cpu_pct $(awk -v a="$o0" -v b="$o1" -v hz="$(getconf CLK_TCK)" -v s="$RUN_SECONDS" \
    'BEGIN { printf "%.3f", 100 * (b - a) / hz / s }')" >>"$WORK/perf-$mode+orca-$r.txt"
  if grep -q "SPEECH OUTPUT: '.*回転" "$log"; then echo "start_heard 1"; else echo "start_heard 0"; fi \
    >>"$WORK/perf-$mode+orca-$r.txt"
  stop "$orca"
  kill -- "-$launcher" 2>/dev/null || true
  stop "$launcher"
  stop "$dbus"
  PIDS=("${PIDS[@]:0:${#PIDS[@]}-3}")
  unset DBUS_SESSION_BUS_ADDRESS
}

for r in $(seq "$REPEATS"); do
  for mode in spin hell; do
    with_orca "$mode" "$r"
    "$B/bench/tarnivo_perf" "$mode" --seconds "$RUN_SECONDS" >"$WORK/perf-$mode+silent-$r.txt"
  done
done

python3 - "$WORK" "$REPEATS" <<'PY'
import statistics, sys
work, repeats = sys.argv[1], int(sys.argv[2])

def value(name, key):
    vals = []
    for r in range(1, repeats + 1):
        for line in open(f"{work}/perf-{name}-{r}.txt"):
            k, _, v = line.strip().partition(' ')
            if k == key:
                vals.append(float(v))
    return statistics.median(vals) if vals else float('nan')

print(f"{'measure':<42} {'Tarnivo':>10} {'':>10} {'silent':>10}  {'target':<22} result")
for mode, what in (('spin', '3 columns'), ('hell', 'hell level')):
    heard, alone = value(mode + '+orca', 'cpu_pct'), value(mode + '+silent', 'cpu_pct')
    ok = heard <= 1.5 * alone
    print(f"{'CPU %, ' + what + ' with Orca listening':<42} {heard:>10.2f} {'-':>10} {alone:>10.2f}  "
          f"{'<= %.2f (1.5x silent)' % (1.5 * alone):<22} {'pass' if ok else 'FAIL'}")
for mode, what in (('spin', '3 columns'), ('hell', 'hell level')):
    print(f"{'  Orca CPU %, ' + what:<42} {value(mode + '+orca', 'orca_cpu_pct'):>10.2f}")
    started = value(mode + '+orca', 'start_heard')
    print(f"{'  Orca said the spin start, ' + what:<42} {'yes' if started == 1 else 'no':>10}")
PY
