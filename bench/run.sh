#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Builds the measurements (Release), starts a private X server, runs the per-tick
# micro benchmarks, the in-process tick/CPU/frame driver for the game and for its two
# baselines (the minimal window and the careful peer), at QT_SCALE_FACTOR 1, 1.5 and 2,
# with and without a screen reader's stand-in listening on AT-SPI, the title screen
# idle, the start-up/memory probe for the game and the minimal window, and prints the
# side-by-side table; then the browser build idle and spinning (BROWSER_BENCH=0 skips it).
#
#   bench/run.sh     RUN_SECONDS=5 (per measurement) REPEATS=3 LAUNCHES=11 SOAK_SECONDS=30 JOBS=6
set -euo pipefail
cd "$(dirname "$0")/.."

RUN_SECONDS=${RUN_SECONDS:-5}
REPEATS=${REPEATS:-3}
LAUNCHES=${LAUNCHES:-11}
SOAK_SECONDS=${SOAK_SECONDS:-30}
BUILD_DIR=${BUILD_DIR:-build-bench}
ROOT=$PWD

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DTARNIVO_TESTS=OFF -DTARNIVO_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-6}" --target tarnivo tarnivo_bench tarnivo_perf tarnivo_minimal tarnivo_launch
B=$ROOT/$BUILD_DIR

WORK=$(mktemp -d)
XPID=""
cleanup() {
  if [ -n "${LAUNCHER_PID:-}" ]; then kill -- "-$LAUNCHER_PID" 2>/dev/null || true; fi
  if [ -n "$XPID" ]; then kill "$XPID" 2>/dev/null || true; wait "$XPID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
LAUNCHER_PID=""

# Our own X server on a free display number; a black root (-br) lets the probe tell
# when a window has been painted.
Xvfb -displayfd 3 -br -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XPID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$WORK/display")"
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# The game reads and writes its save file in the current directory: keep it in $WORK.
cd "$WORK"

echo "== per-tick work, headless (Google Benchmark) =="
"$B/bench/tarnivo_bench" --benchmark_min_time=0.2 2>&1 | grep -v 'built as DEBUG'

# A private session bus and accessibility bus for the runs with a listener; the other
# runs see neither, so Qt's accessibility bridge stays off for them.
ATSPI_LAUNCHER=""
for p in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  if [ -x "$p" ]; then ATSPI_LAUNCHER=$p; break; fi
done
start_listener() {
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK/dbus-address" >/dev/null 2>&1 &
  DBUS_PID=$!
  for _ in $(seq 100); do [ -s "$WORK/dbus-address" ] && break; sleep 0.05; done
  export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$WORK/dbus-address")
  # In a process group of its own: the launcher starts the bus and the registry.
  setsid "$ATSPI_LAUNCHER" --launch-immediately >/dev/null 2>&1 &
  LAUNCHER_PID=$!
  for _ in $(seq 100); do
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.05
  done
  /usr/bin/python3 "$ROOT/bench/atspi_listener.py" >"$1" 2>"$1.err" &
  LISTENER_PID=$!
  for _ in $(seq 100); do grep -q ready "$1" 2>/dev/null && break; sleep 0.05; done
}
stop_listener() {
  kill "$LISTENER_PID" 2>/dev/null || true
  kill -- "-$LAUNCHER_PID" 2>/dev/null || true
  wait "$LISTENER_PID" "$LAUNCHER_PID" 2>/dev/null || true
  kill "$DBUS_PID" 2>/dev/null || true
  wait "$DBUS_PID" 2>/dev/null || true
  unset DBUS_SESSION_BUS_ADDRESS
}
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

perf_run() {  # mode, output, then the environment for the run
  local mode=$1 out=$2
  shift 2
  env "$@" "$B/bench/tarnivo_perf" "$mode" --seconds "$RUN_SECONDS" --xserver-pid "$XPID" >"$out"
}

echo
echo "== process measurements on $DISPLAY: ${RUN_SECONDS}s per run, median of $REPEATS =="
# The modes interleave run by run, so that a change in the machine's load falls on all.
for r in $(seq "$REPEATS"); do
  for mode in spin peer-spin hell idle title minimal-spin minimal-idle; do
    perf_run "$mode" "$WORK/perf-$mode-$r.txt"
  done
  for scale in 1.5 2; do
    for mode in spin peer-spin hell; do
      perf_run "$mode" "$WORK/perf-$mode@$scale-$r.txt" QT_SCALE_FACTOR=$scale
    done
  done
  # Memory after every window has been shown once, against the peer at the same scale.
  perf_run windows "$WORK/perf-windows-$r.txt"
  for scale in 1.5 2; do
    perf_run windows "$WORK/perf-windows@$scale-$r.txt" QT_SCALE_FACTOR=$scale
  done
  # A screen reader's stand-in subscribed to every event; the run without one beside it.
  if [ -n "$ATSPI_LAUNCHER" ]; then
    for mode in spin hell; do
      start_listener "$WORK/listener-$mode-$r.txt"
      perf_run "$mode" "$WORK/perf-$mode+atspi-$r.txt" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
      stop_listener
      perf_run "$mode" "$WORK/perf-$mode+none-$r.txt"
    done
  fi
done
# Peak memory over a longer spin: caches that grow with every new caption show here.
"$B/bench/tarnivo_perf" hell --seconds "$SOAK_SECONDS" >"$WORK/soak-hell.txt"
"$B/bench/tarnivo_perf" spin --seconds "$SOAK_SECONDS" >"$WORK/soak-spin.txt"
"$B/bench/tarnivo_perf" minimal-spin --seconds "$SOAK_SECONDS" >"$WORK/soak-minimal.txt"
# Cross-check of the driver: the real binary, clicked as a player would (title START,
# BET, START at their places in the layout), its CPU read from /proc over 10 s.
binary_spin_cpu() {
  "$B/tarnivo" >/dev/null 2>&1 &
  local pid=$! title main t0 t1
  title=$(timeout 10 xdotool search --sync --onlyvisible --name '^START$' | head -1)
  xdotool mousemove --window "$title" 264 448 click 1
  main=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tarnivo$' | head -1)
  sleep 0.3
  xdotool mousemove --window "$main" 456 252 click 1
  sleep 0.3
  xdotool mousemove --window "$main" 456 364 click 1
  sleep 1
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 10
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "binary_spin_cpu_pct $(awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / 10 }')"
}
binary_spin_cpu >"$WORK/binary-spin.txt" || echo "binary_spin_cpu_pct nan" >"$WORK/binary-spin.txt"

# Start-up: the game and the baseline alternately, so that a change in the machine's
# load falls on both alike; one warm-up launch each first (font caches).
for i in $(seq 0 "$LAUNCHES"); do
  "$B/bench/tarnivo_launch" --name START --runs 1 --warmup 0 -- "$B/tarnivo" 2>/dev/null | grep '^run' \
    | sed "s/^run 0/run $i/" >>"$WORK/launch-game.txt"
  "$B/bench/tarnivo_launch" --name "Tarnivo minimal" --runs 1 --warmup 0 -- "$B/bench/tarnivo_minimal" 2>/dev/null \
    | grep '^run' | sed "s/^run 0/run $i/" >>"$WORK/launch-minimal.txt"
done

python3 - "$WORK" "$REPEATS" "$SOAK_SECONDS" <<'PY'
import statistics, sys
work, repeats, soak = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def read(path):
    d = {}
    for line in open(path):
        k, _, v = line.strip().partition(' ')
        try:
            d[k] = float(v)
        except ValueError:
            d[k] = v
    return d

def perf(mode, key):
    vals = [read(f"{work}/perf-{mode}-{r}.txt").get(key) for r in range(1, repeats + 1)]
    vals = [v for v in vals if isinstance(v, float)]
    return statistics.median(vals) if vals else float('nan')

soak_spin = read(f"{work}/soak-spin.txt")['peak_kb']
soak_hell = read(f"{work}/soak-hell.txt")['peak_kb']
soak_min = read(f"{work}/soak-minimal.txt")['peak_kb']
def launches(path):
    runs = []
    for line in open(path):
        f = line.split()
        if f[1] == '0':
            continue  # warm-up
        runs.append({f[i]: float(f[i + 1]) for i in range(2, len(f) - 1, 2)})
    return {k: statistics.median(r[k] for r in runs) for k in runs[0]} | {'all': runs}

game_l, min_l = launches(f"{work}/launch-game.txt"), launches(f"{work}/launch-minimal.txt")
nan = float('nan')
cols = min(perf('spin', f'ticks_per_s_col{c}') for c in (1, 2, 3))
peer_cols = min(perf('peer-spin', f'ticks_per_s_col{c}') for c in (1, 2, 3))
base_ticks = perf('minimal-spin', 'ticks_per_s_timer')
refresh = perf('spin', 'refresh_hz')
peer_cpu = perf('peer-spin', 'cpu_pct')
fps_ok = lambda f: abs(f - refresh) <= 0.1 * refresh
fps_goal = f"{refresh:.0f} +-10%"
spin_cpu, hell_cpu = perf('spin', 'cpu_pct'), perf('hell', 'cpu_pct')
rows = [
    # measure, game, minimal window, careful peer, target text, pass
    ("reel ticks/s per column (slowest of 3)", cols, base_ticks, peer_cols, ">= 990", cols >= 990),
    ("frames/s, 3 columns spinning", perf('spin', 'fps'), perf('minimal-spin', 'fps'), perf('peer-spin', 'fps'),
     fps_goal, fps_ok(perf('spin', 'fps'))),
    ("CPU % of a core, 3 columns spinning", spin_cpu, perf('minimal-spin', 'cpu_pct'), peer_cpu,
     f"<= {0.30 * peer_cpu:.2f} (0.30x peer)", spin_cpu <= 0.30 * peer_cpu),
    ("CPU % of a core, careful peer spinning", nan, nan, peer_cpu, "(the yardstick)", True),
    ("CPU % of a core, main screen idle", perf('idle', 'cpu_pct'), perf('minimal-idle', 'cpu_pct'), nan, "<= 0.3",
     perf('idle', 'cpu_pct') <= 0.3),
    ("wake-ups/s, main screen idle", perf('idle', 'wakeups_main_per_s'), perf('minimal-idle', 'wakeups_main_per_s'),
     nan, "<= 2", perf('idle', 'wakeups_main_per_s') <= 2),
    ("start to first mapped window, ms", game_l['startup_ms'], min_l['startup_ms'], nan,
     f"<= {1.25 * min_l['startup_ms']:.1f} (1.25x)", game_l['startup_ms'] <= 1.25 * min_l['startup_ms']),
    ("peak memory (VmHWM), MiB", game_l['peak_kb'] / 1024, min_l['peak_kb'] / 1024, nan,
     f"<= {1.5 * min_l['peak_kb'] / 1024:.1f} (1.5x)", game_l['peak_kb'] <= 1.5 * min_l['peak_kb']),
    (f"peak memory after {soak}s of 3 columns, MiB", soak_spin / 1024, soak_min / 1024, nan,
     f"<= {1.5 * soak_min / 1024:.1f} (1.5x)", soak_spin <= 1.5 * soak_min),
    (f"peak memory after {soak}s of hell, MiB", soak_hell / 1024, soak_min / 1024, nan,
     f"<= {1.5 * soak_min / 1024:.1f} (1.5x)", soak_hell <= 1.5 * soak_min),
    ("hell level ticks/s (12 reels)", perf('hell', 'ticks_per_s_hell'), base_ticks, peer_cols, ">= 990",
     perf('hell', 'ticks_per_s_hell') >= 990),
    ("frames/s, hell level spinning", perf('hell', 'fps'), nan, nan, fps_goal, fps_ok(perf('hell', 'fps'))),
    ("CPU % of a core, hell level spinning", hell_cpu, perf('minimal-spin', 'cpu_pct'), peer_cpu,
     f"<= {0.30 * peer_cpu:.2f} (0.30x peer)", hell_cpu <= 0.30 * peer_cpu),
]
# The same at 150 % and 200 %, each against the peer at the same scale; memory too.
for scale in ('', '@1.5', '@2'):
    label = scale[1:] + 'x' if scale else '1x'
    peer_s = perf('peer-spin' + scale, 'cpu_pct')
    refresh_s = perf('spin' + scale, 'refresh_hz')
    if scale:
        for mode, what in (('spin', '3 columns'), ('hell', 'hell level')):
            cpu = perf(mode + scale, 'cpu_pct')
            rows.append((f"CPU %, {what} at {label}", cpu, nan, peer_s, f"<= {0.30 * peer_s:.2f} (0.30x peer)",
                         cpu <= 0.30 * peer_s))
            fps = perf(mode + scale, 'fps')
            rows.append((f"frames/s, {what} at {label}", fps, nan, perf('peer-spin' + scale, 'fps'),
                         f"{refresh_s:.0f} +-10%", abs(fps - refresh_s) <= 0.1 * refresh_s))
    for mode, what in (('spin', '3 columns'), ('hell', 'hell level')):
        kb, peer_kb = perf(mode + scale, 'peak_kb'), perf('peer-spin' + scale, 'peak_kb')
        rows.append((f"peak memory, {what} at {label}, MiB", kb / 1024, nan, peer_kb / 1024,
                     f"<= {1.5 * peer_kb / 1024:.1f} (1.5x peer)", kb <= 1.5 * peer_kb))
# With a screen reader's stand-in listening, against the same run without one.
def listened(mode, column):
    vals = []
    for r in range(1, repeats + 1):
        try:
            secs = [line.split() for line in open(f"{work}/listener-{mode}-{r}.txt") if line.startswith('second')]
        except OSError:
            continue
        # The first seconds are the start-up; the run itself takes the rest.
        vals += [float(s[column]) for s in secs[3:]]
    return statistics.median(vals) if vals else nan
for mode, what in (('spin', '3 columns'), ('hell', 'hell level')):
    heard, alone = perf(mode + '+atspi', 'cpu_pct'), perf(mode + '+none', 'cpu_pct')
    rows.append((f"CPU %, {what} with an AT-SPI listener", heard, nan, alone, f"<= {1.5 * alone:.2f} (1.5x alone)",
                 heard <= 1.5 * alone))
# Peak memory once every window has been shown (hidden windows let go of their pixels).
for scale in ('', '@1.5', '@2'):
    label = scale[1:] + 'x' if scale else '1x'
    kb, peer_kb = perf('windows' + scale, 'peak_kb'), perf('peer-spin' + scale, 'peak_kb')
    rows.append((f"peak memory, every window visited, {label}, MiB", kb / 1024, nan, peer_kb / 1024,
                 f"<= {1.35 * peer_kb / 1024:.1f} (1.35x peer)", kb <= 1.35 * peer_kb))
# The browser's rows and the real Orca's cost follow the table.
title_cpu, title_wake = perf('title', 'cpu_pct'), perf('title', 'wakeups_main_per_s')
rows.append(("CPU % of a core, title screen idle", title_cpu, perf('minimal-idle', 'cpu_pct'), nan, "<= 0.15",
             title_cpu <= 0.15))
rows.append(("GUI wake-ups/s, title screen idle", title_wake, perf('minimal-idle', 'wakeups_main_per_s'), nan, "<= 5",
             title_wake <= 5))
info = [
    ("  X server CPU %, 3 columns", perf('spin', 'xserver_cpu_pct'), perf('minimal-spin', 'xserver_cpu_pct'),
     perf('peer-spin', 'xserver_cpu_pct')),
    ("  X server CPU %, idle", perf('idle', 'xserver_cpu_pct'), perf('minimal-idle', 'xserver_cpu_pct'), nan),
    ("  X server CPU %, hell", perf('hell', 'xserver_cpu_pct'), nan, nan),
    ("  paints/s, 3 columns", perf('spin', 'paints_per_s'), perf('minimal-spin', 'paints_per_s'),
     perf('peer-spin', 'paints_per_s')),
    ("  paints/s, hell", perf('hell', 'paints_per_s'), nan, nan),
    ("  paints/s, idle", perf('idle', 'paints_per_s'), perf('minimal-idle', 'paints_per_s'), nan),
    ("  frames/s, idle", perf('idle', 'fps'), perf('minimal-idle', 'fps'), nan),
    ("  model pushes/s, 3 columns / hell / idle", perf('spin', 'pushes_per_s'), perf('hell', 'pushes_per_s'),
     perf('idle', 'pushes_per_s')),
    ("  wake-ups/s, 3 columns", perf('spin', 'wakeups_per_s'), perf('minimal-spin', 'wakeups_per_s'),
     perf('peer-spin', 'wakeups_per_s')),
    ("  wake-ups/s, hell", perf('hell', 'wakeups_per_s'), nan, nan),
    ("  GUI thread wake-ups/s, 3 columns", perf('spin', 'wakeups_main_per_s'),
     perf('minimal-spin', 'wakeups_main_per_s'), perf('peer-spin', 'wakeups_main_per_s')),
    ("  wake-ups/s of all threads, idle", perf('idle', 'wakeups_per_s'), perf('minimal-idle', 'wakeups_per_s'), nan),
    ("  clock ticks/s delivered while idle", perf('idle', 'ticks_per_s_clock'), nan, nan),
    ("  CPU %, tarnivo binary spinning (xdotool)", read(f"{work}/binary-spin.txt").get('binary_spin_cpu_pct', nan),
     nan, nan),
    ("  start to first paint, ms", game_l['painted_ms'], min_l['painted_ms'], nan),
    ("  CPU ms until the first window maps", game_l['startup_cpu_ms'], min_l['startup_cpu_ms'], nan),
    ("  screen refresh rate, Hz", refresh, nan, nan),
    ("  AT-SPI events/s heard, 3 columns / hell", listened('spin', 1), listened('hell', 1), nan),
    ("  of them name changes/s, 3 columns / hell", listened('spin', 2), listened('hell', 2), nan),
    ("  paints/s, title idle", perf('title', 'paints_per_s'), nan, nan),
    ("  wake-ups/s of all threads, title idle", perf('title', 'wakeups_per_s'), nan, nan),
]
def cell(v):
    return f"{v:>10.2f}" if v == v else f"{'-':>10}"
w = 42
print(f"\n{'measure':<{w}} {'Tarnivo':>10} {'minimal':>10} {'peer':>10}  {'target':<22} result")
print('-' * (w + 66))
for name, g, b, p, t, ok in rows:
    print(f"{name:<{w}} {cell(g)} {cell(b)} {cell(p)}  {t:<22} {'pass' if ok else 'FAIL'}")
print('\nfor diagnosis (not targets):')
for name, g, b, p in info:
    print(f"{name:<{w}} {cell(g)} {cell(b)} {cell(p)}")
print("\nstart-up runs (map ms), game:    " + ", ".join(f"{r['startup_ms']:.1f}" for r in game_l['all']))
print("start-up runs (map ms), minimal: " + ", ".join(f"{r['startup_ms']:.1f}" for r in min_l['all']))
print(f"load average at the end: {open('/proc/loadavg').read().split()[0]}, nproc {__import__('os').cpu_count()}")
PY

# The browser build idle and spinning, in headless Chromium and Firefox beside a page that
# asks for nothing and one that asks for every animation frame (tests/web/idle.mjs).
if [ "${BROWSER_BENCH:-1}" = 1 ]; then
  echo
  echo "== the browser: per cent of one core (all the browser's processes), ${RUN_SECONDS}s a row =="
  (cd "$ROOT" && tools/web.sh >/dev/null && (cd tests/web && npm ci --no-audit --no-fund --loglevel=error) \
    && TARNIVO_SITE="$ROOT/${WEB_BUILD_DIR:-build-web}/site" node tests/web/idle.mjs "$RUN_SECONDS") \
    || echo "browser rows not measured (see above)"
fi

# A screen reader's cost with the real Orca listening, on an X server and buses of its own.
echo
echo "== with the real Orca listening: bench/orca_cost.sh =="
RUN_SECONDS=$RUN_SECONDS REPEATS=$REPEATS "$ROOT/bench/orca_cost.sh" "$B" || echo "orca_cost: not measured"
