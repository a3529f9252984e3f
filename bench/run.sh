#!/usr/bin/env bash
# Builds the measurements (Release), starts a private X server, runs the per-tick
# micro benchmarks, the in-process tick/CPU driver and the start-up/memory probe for
# the game and for the baseline window, and prints the side-by-side table.
#
#   bench/run.sh     RUN_SECONDS=5 (per measurement) REPEATS=3 LAUNCHES=11 SOAK_SECONDS=30
set -euo pipefail
cd "$(dirname "$0")/.."

RUN_SECONDS=${RUN_SECONDS:-5}
REPEATS=${REPEATS:-3}
LAUNCHES=${LAUNCHES:-11}
SOAK_SECONDS=${SOAK_SECONDS:-30}
BUILD_DIR=${BUILD_DIR:-build-bench}
ROOT=$PWD

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DTARNIVO_TESTS=OFF -DTARNIVO_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target tarnivo tarnivo_bench tarnivo_perf tarnivo_minimal tarnivo_launch
B=$ROOT/$BUILD_DIR

WORK=$(mktemp -d)
XPID=""
cleanup() {
  if [ -n "$XPID" ]; then kill "$XPID" 2>/dev/null || true; wait "$XPID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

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

echo
echo "== process measurements on $DISPLAY: ${RUN_SECONDS}s per run, median of $REPEATS =="
for mode in spin idle hell minimal-spin minimal-idle; do
  for r in $(seq "$REPEATS"); do
    "$B/bench/tarnivo_perf" "$mode" --seconds "$RUN_SECONDS" --xserver-pid "$XPID" >"$WORK/perf-$mode-$r.txt"
  done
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
cols = min(perf('spin', f'ticks_per_s_col{c}') for c in (1, 2, 3))
base_ticks = perf('minimal-spin', 'ticks_per_s_timer')
rows = [
    # measure, game, baseline, target text, pass
    ("reel ticks/s per column (slowest of 3)", cols, base_ticks, ">= 900", cols >= 900),
    ("CPU % of a core, 3 columns spinning", perf('spin', 'cpu_pct'), perf('minimal-spin', 'cpu_pct'), "<= 5",
     perf('spin', 'cpu_pct') <= 5),
    ("CPU % of a core, main screen idle", perf('idle', 'cpu_pct'), perf('minimal-idle', 'cpu_pct'), "<= 0.3",
     perf('idle', 'cpu_pct') <= 0.3),
    ("start to first window, ms", game_l['startup_ms'], min_l['startup_ms'],
     f"<= {1.5 * min_l['startup_ms']:.1f} (1.5x)", game_l['startup_ms'] <= 1.5 * min_l['startup_ms']),
    ("peak memory (VmHWM), MiB", game_l['peak_kb'] / 1024, min_l['peak_kb'] / 1024,
     f"<= {1.5 * min_l['peak_kb'] / 1024:.1f} (1.5x)", game_l['peak_kb'] <= 1.5 * min_l['peak_kb']),
    (f"peak memory after {soak}s of 3 columns, MiB", soak_spin / 1024, soak_min / 1024,
     f"<= {1.5 * soak_min / 1024:.1f} (1.5x)", soak_spin <= 1.5 * soak_min),
    (f"peak memory after {soak}s of hell, MiB", soak_hell / 1024, soak_min / 1024,
     f"<= {1.5 * soak_min / 1024:.1f} (1.5x)", soak_hell <= 1.5 * soak_min),
    ("hell level ticks/s (12 reels)", perf('hell', 'ticks_per_s_hell'), base_ticks, ">= 900",
     perf('hell', 'ticks_per_s_hell') >= 900),
    ("CPU % of a core, hell level spinning", perf('hell', 'cpu_pct'), perf('minimal-spin', 'cpu_pct'), "<= 5",
     perf('hell', 'cpu_pct') <= 5),
]
info = [
    ("  X server CPU %, 3 columns / baseline", perf('spin', 'xserver_cpu_pct'), perf('minimal-spin', 'xserver_cpu_pct')),
    ("  X server CPU %, idle / baseline idle", perf('idle', 'xserver_cpu_pct'), perf('minimal-idle', 'xserver_cpu_pct')),
    ("  X server CPU %, hell / baseline", perf('hell', 'xserver_cpu_pct'), perf('minimal-spin', 'xserver_cpu_pct')),
    ("  paints/s, 3 columns / baseline", perf('spin', 'paints_per_s'), perf('minimal-spin', 'paints_per_s')),
    ("  paints/s, idle / baseline idle", perf('idle', 'paints_per_s'), perf('minimal-idle', 'paints_per_s')),
    ("  frames pushed/s, 3 columns / idle", perf('spin', 'frames_per_s'), perf('idle', 'frames_per_s')),
    ("  frames pushed/s, hell", perf('hell', 'frames_per_s'), float('nan')),
    ("  wakeups/s, 3 columns / baseline", perf('spin', 'wakeups_per_s'), perf('minimal-spin', 'wakeups_per_s')),
    ("  wakeups/s, idle / baseline idle", perf('idle', 'wakeups_per_s'), perf('minimal-idle', 'wakeups_per_s')),
    ("  clock ticks/s delivered while idle", perf('idle', 'ticks_per_s_clock'), float('nan')),
    ("  CPU %, tarnivo binary spinning (xdotool)", read(f"{work}/binary-spin.txt").get('binary_spin_cpu_pct', float('nan')),
     float('nan')),
    ("  start to first paint, ms", game_l['painted_ms'], min_l['painted_ms']),
    ("  CPU ms until the first window maps", game_l['startup_cpu_ms'], min_l['startup_cpu_ms']),
]
w = 40
print(f"\n{'measure':<{w}} {'Tarnivo':>10} {'minimal':>10}  {'target':<18} result")
print('-' * (w + 50))
for name, g, b, t, ok in rows:
    print(f"{name:<{w}} {g:>10.2f} {b:>10.2f}  {t:<18} {'pass' if ok else 'FAIL'}")
print('\nfor diagnosis (not targets):')
for name, g, b in info:
    print(f"{name:<{w}} {g:>10.2f} {b:>10.2f}")
print("\nstart-up runs (map ms), game:    " + ", ".join(f"{r['startup_ms']:.1f}" for r in game_l['all']))
print("start-up runs (map ms), minimal: " + ", ".join(f"{r['startup_ms']:.1f}" for r in min_l['all']))
PY
