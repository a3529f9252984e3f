#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Puts the licence and copyright lines at the head of every source file, after a shebang
# or a doctype, in the file's own comment style; with --check lists the files without them.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "spdx: not a git checkout, nothing to check"
  exit 0
fi
readonly kCopyright="SPDX-FileCopyrightText: 2026 the Tarnivo developers"
readonly kLicence="SPDX-License-Identifier: MIT"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.js' '*.mjs' '*.py' '*.sh' '*.css' '*.html' \
                       '*CMakeLists.txt' '.ci/run' | grep -v -E '^tests/fuzz/corpus/')
missing=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  head -n 4 "$f" | grep -q "$kLicence" || missing+=("$f")
done
if [ "${1:-}" = "--check" ]; then
  ((${#missing[@]} == 0)) && exit 0
  printf 'no SPDX lines: %s\n' "${missing[@]}" >&2
  exit 1
fi
for f in "${missing[@]}"; do
  case "$f" in
    *.cpp|*.h|*.js|*.mjs) open="// "; close="" ;;
    *.css) open="/* "; close=" */" ;;
    *.html) open="<!-- "; close=" -->" ;;
    *) open="# "; close="" ;;
  esac
  lines="$open$kCopyright$close"$'\n'"$open$kLicence$close"
  first=$(head -n 1 "$f")
  tmp=$(mktemp)
  if [[ "$first" == '#!'* || "$first" == '<!DOCTYPE'* || "$first" == '<!doctype'* ]]; then
    { printf '%s\n' "$first"; printf '%s\n' "$lines"; tail -n +2 "$f"; } > "$tmp"
  else
    { printf '%s\n' "$lines"; cat "$f"; } > "$tmp"
  fi
  chmod --reference="$f" "$tmp"
  mv "$tmp" "$f"
done
