#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""Runs the real Orca on a private desktop (its own session and accessibility bus) for the
heard end-to-end cases and the bench, its speech server off, as there is no audio device:
what it would say is in its debug log's SPEECH OUTPUT lines.

Two things differ from a plain `orca --debug-file LOG`: the log is written line by line (Orca
opens it block-buffered, so its last words would sit in the buffer), and other Orcas of the
same user on the machine (other private desktops) do not stop it from starting, as they do
not share this desktop's bus.

Usage: orca_private.py PREFS_DIR LOG
"""
import builtins
import json
import os
import sys

ORCA = "/usr/bin/orca"


def main(prefs, log):
    os.makedirs(prefs, exist_ok=True)
    with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
        json.dump({"general": {"speechServerFactory": "none", "speechFactoryModules": []}, "keybindings": {},
                   "pronunciations": {}, "profiles": {"default": {"profile": ["Default", "default"]}}}, f)
    real_open = builtins.open
    builtins.open = lambda f, m="r", *a, **k: real_open(f, m, 1) if f == log else real_open(f, m, *a, **k)
    with real_open(ORCA, encoding="utf-8") as f:
        source = f.read()
    source = source.replace("def otherOrcas():", "def otherOrcas():\n    return []\n\n\ndef _shared_otherOrcas():", 1)
    sys.argv = [ORCA, "--user-prefs", prefs, "--debug-file", log]
    exec(compile(source, ORCA, "exec"), {"__name__": "__main__", "__file__": ORCA})


if __name__ == "__main__":
    main(*sys.argv[1:3])
