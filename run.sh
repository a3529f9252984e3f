#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarnivo. With --web: builds the browser
# version instead and serves it on http://127.0.0.1:8000/.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  site="$(tools/web.sh | tail -n 1)"
  echo "Tarnivo in the browser: http://127.0.0.1:8000/ (Ctrl+C stops the server)"
  exec /usr/bin/python3 -m http.server 8000 --bind 127.0.0.1 --directory "$site"
fi
tools/setup.sh
exec build/tarnivo "$@"
