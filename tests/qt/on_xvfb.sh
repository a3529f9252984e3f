#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Runs a command on a private X server (Xvfb) with Qt's xcb platform, so that what the
# pixel tests read back through QScreen::grabWindow is what the X server holds.
#   tests/qt/on_xvfb.sh COMMAND [ARGS...]
set -u
dir=$(mktemp -d)
xpid=""
cleanup() {
  if [ -n "$xpid" ]; then
    kill "$xpid" 2>/dev/null
    wait "$xpid" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT INT TERM
# -displayfd: the server takes a free display itself, whatever else runs beside it.
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xpid=$!
tries=0
while [ ! -s "$dir/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 300 ] || ! kill -0 "$xpid" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
mkdir -m 700 "$dir/runtime"
DISPLAY=":$(tr -d '\n' <"$dir/display")" XDG_RUNTIME_DIR="$dir/runtime" QT_QPA_PLATFORM=xcb "$@"
