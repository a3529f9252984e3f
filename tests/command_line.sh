#!/bin/sh
# The binary's answers to its command line, with no display and no platform plugin set:
# had it opened the window system first, it would abort instead of answering.
bin=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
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
expect 0 out "^Usage: tarnivo \[options\]" --help
expect 2 err "^tarnivo: Unknown option 'bogus'\.$" --bogus
expect 2 err "^Usage: tarnivo" --save-dir
touch "$tmp/file"
expect 2 err "^tarnivo: --save-dir '.*/file': not a folder\.$" --save-dir "$tmp/file"
[ "$fail" -eq 0 ] && echo "command line: every answer as expected"
exit "$fail"
