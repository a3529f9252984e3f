#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# ./run.sh's build on a clean copy of the tree (its tracked files, no build folder): a few
# lines of output, the tests and benchmarks neither configured nor built, a game that runs.
#   tests/run_sh_test.sh SOURCE-DIR
set -eu
src=$(cd "$1" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
(cd "$src" && git ls-files -z | xargs -0 cp --parents -t "$dir")
cd "$dir"
fail() {
  echo "run.sh's build: $*" >&2
  exit 1
}
start=$(date +%s)
JOBS=${JOBS:-4} tools/setup.sh game >out 2>&1 || { cat out >&2; fail "tools/setup.sh game failed"; }
echo "tools/setup.sh game on a clean copy: $(($(date +%s) - start)) s"
cat out
[ "$(wc -l <out)" -le 3 ] || fail "$(wc -l <out) lines of output"
grep -q '^TARNIVO_TESTS:BOOL=OFF$' build/CMakeCache.txt || fail "the tests were configured"
built=$(sed -n 's/.*Built target \([A-Za-z0-9_]*\).*/\1/p' build/build.log | sort -u | tr '\n' ' ')
echo "built: $built"
echo " $built" | grep -q ' tarnivo ' || fail "the game was not built"
if echo " $built" | grep -q -E ' [a-z_]*(test|bench|shots|monkey|probe|shim|fuzz|layer)[a-z_]* '; then
  fail "more than the game was built"
fi
build/tarnivo --version
