#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# The manual page formats without a single groff warning. Further groff options come
# first: -mja for the Japanese page, as man-db loads ja.tmac for a page under ja/.
out=$(groff -k -man -Tutf8 -ww -z "$@" 2>&1) || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "$out"; exit 1; }
