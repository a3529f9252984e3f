#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Builds the save-parser fuzz target with clang's libFuzzer and runs it for a bounded
# time from the seed corpus. Fails on any crash, sanitizer report or round-trip fault.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN=${FUZZ_SECONDS:-60}
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found (tools/setup.sh installs it)" >&2
  exit 1
fi

CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNIVO_FUZZ=ON -DTARNIVO_TESTS=OFF -DTARNIVO_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target fuzz_save -j"$(nproc)"

# Work on a copy so the run's findings never change the committed seeds.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/corpus/* "$work"/

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$BUILD_DIR"/fuzz_save -max_total_time="$SECONDS_TO_RUN" -max_len=4200 -timeout=10 \
  -dict=tests/fuzz/save.dict -rss_limit_mb=2048 \
  -artifact_prefix="$work/" -print_final_stats=1 "$work"
echo "fuzz: no crash in ${SECONDS_TO_RUN}s"
