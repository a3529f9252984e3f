#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# The package's strip, as Debian's dh_strip does it: the symbols and the compiler's notes
# (.comment, .note) go.
exec strip --remove-section=.comment --remove-section=.note "$@"
