#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Installs what building and running the game needs when it is missing, builds the game
# alone, and starts it (options go to the game: ./run.sh --lang en).
# With --web [--port N]: builds the browser version and serves it on http://127.0.0.1:8000/,
# or on the next free port, or on port N.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  shift
  port=()
  while (($#)); do
    case "$1" in
      --port)
        [ $# -ge 2 ] || { echo "run.sh --web: --port needs a number" >&2; exit 2; }
        port=(--port "$2")
        shift 2
        ;;
      --port=*)
        port=(--port "${1#--port=}")
        shift
        ;;
      *)
        echo "usage: ./run.sh --web [--port N]" >&2
        exit 2
        ;;
    esac
  done
  echo "Building the browser version in ${WEB_BUILD_DIR:-build-web}/" >&2
  site="$(tools/web.sh | tail -n 1)"
  exec /usr/bin/python3 tools/serve.py "$site" "${port[@]}"
fi
tools/setup.sh game
echo "Starting Tarnivo" >&2
exec "${BUILD_DIR:-build}/tarnivo" "$@"
