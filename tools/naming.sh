#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Checks the naming rule (README, "Style"; .clang-tidy's readability-identifier-naming)
# over every source the build compiles and the headers of src, tests, bench and tools.
# Usage: tools/naming.sh [BUILD_DIR]   (a configured build: it reads compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# Headers are reached through the libraries' include roots (BUILD_DIR/include/<folder>).
headers='.*/include/(app|game|i18n|state|ui)/.*|.*/(tests|bench|tools)/.*'
# The translation units, without the layer probes, which are meant not to compile.
mapfile -t units < <(python3 -c '
import json, os, sys
root = os.getcwd() + "/"
for entry in json.load(open(sys.argv[1] + "/compile_commands.json")):
    f = os.path.relpath(entry["file"], root)
    if f.split("/")[0] in ("src", "tests", "bench", "tools") and not f.startswith("tests/layers/"):
        print(root + f)
' "$build" | sort -u)
run-clang-tidy -quiet -p "$build" -j "${NAMING_JOBS:-8}" -extra-arg=-Wno-unknown-warning-option \
  -header-filter="$headers" "${units[@]}" >"$build/naming.log" 2>&1 || {
  # One line a fault, with where it is and the name the rule asks for.
  sed 's/\x1b\[[0-9;]*m//g' "$build/naming.log" | grep -E "^/.*error:" | sort -u
  exit 1
}
