#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Times ./run.sh on a clean clone of this repository's HEAD: from the command to the first
# mapped window, on a private X server (Xvfb). Prints the time, run.sh's output and the
# targets its build made. JOBS limits the build's jobs as for tools/setup.sh.
#   JOBS=6 tools/first_start.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
xpid="" game=""
cleanup() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  [ -z "$xpid" ] || kill "$xpid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
git clone -q "$repo" "$dir/clone"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>/dev/null &
xpid=$!
while [ ! -s "$dir/display" ]; do sleep 0.05; done
export DISPLAY=":$(tr -d '\n' <"$dir/display")"
cd "$dir/clone"
start=$(date +%s.%N)
./run.sh >"$dir/out" 2>&1 &
game=$!
timeout 600 xdotool search --sync --onlyvisible --name '^START$' >/dev/null
end=$(date +%s.%N)
echo "./run.sh on a clean clone: first window after $(echo "$end - $start" | bc) s"
echo "its output ($(wc -l <"$dir/out") lines):"
sed 's/^/  /' "$dir/out"
echo "targets built: $(sed -n 's/.*Built target \([A-Za-z0-9_]*\).*/\1/p' build/build.log | sort -u | tr '\n' ' ')"
