#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# The binary's answers to its command line, with no display and no platform plugin set:
# had it opened the window system first, it would abort instead of answering. They are in
# the desktop's language, English here unless a case says otherwise.
bin=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
# expect STATUS STREAM PATTERN ARGS...: the status, PATTERN on STREAM (out or err), and
# nothing at all on the other stream.
expect() {
  want=$1 stream=$2 pattern=$3; shift 3
  "$bin" "$@" >"$tmp/out" 2>"$tmp/err"; got=$?
  other=err; [ "$stream" = err ] && other=out
  if [ "$got" -ne "$want" ] || ! grep -Eq "$pattern" "$tmp/$stream" || [ -s "$tmp/$other" ]; then
    echo "FAIL tarnivo $*: status $got (expected $want)"
    sed 's/^/  out: /' "$tmp/out"; sed 's/^/  err: /' "$tmp/err"
    fail=1
  fi
}
expect 0 out "^tarnivo [0-9]+\.[0-9]+\.[0-9]+$" --version
expect 0 out "^tarnivo [0-9]+\.[0-9]+\.[0-9]+$" -platform offscreen --version
expect 0 out "^Usage: tarnivo \[options\]" --help
expect 0 out "^  -platform <NAME> " --help-all
expect 2 err "^tarnivo: Unknown option 'bogus'\.$" --bogus
expect 2 err "^Usage: tarnivo" --save-dir
touch "$tmp/file"
expect 2 err "^tarnivo: --save-dir '.*/file': not a folder\.$" --save-dir "$tmp/file"
# No display: one line and status 1, not Qt's abort.
expect 1 err "^tarnivo: No display to open a window on" --save-dir "$tmp"
[ "$(wc -l <"$tmp/err")" -eq 1 ] || { echo "FAIL: more than one line without a display"; fail=1; }
LANG=ja_JP.UTF-8 expect 0 out "^使い方: tarnivo \[オプション\]$" --help
LANG=ja_JP.UTF-8 expect 2 err "^tarnivo: 不明なオプション 'bogus' です。$" --bogus
LANG=ja_JP.UTF-8 expect 1 err "^tarnivo: ウィンドウを開く画面がありません" --save-dir "$tmp"
LANG=ja_JP.UTF-8 expect 0 out "^Usage: tarnivo" --lang en --help
LANGUAGE=en LANG=ja_JP.UTF-8 expect 0 out "^Usage: tarnivo" --help
[ "$fail" -eq 0 ] && echo "command line: every answer as expected"
exit "$fail"
