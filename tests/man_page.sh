#!/bin/sh
# The manual page formats without a single groff warning.
out=$(groff -k -man -Tutf8 -ww -z "$1" 2>&1) || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "$out"; exit 1; }
