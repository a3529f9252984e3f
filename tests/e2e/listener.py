#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""Listens on the accessibility bus as a screen reader does and writes one JSON line per
event to the file named by its argument: text inserted (with whether the control holding
the focus is its source or the source's parent, and whether the insertion is selected,
the case in which Orca reads it out), name and description changes and focus changes.

Started by heard_e2e.Listener on the private desktop; prints "ready" once subscribed.
"""
import json
import sys

import pyatspi

EVENTS = ("object:text-changed:insert", "object:property-change:accessible-description",
          "object:property-change:accessible-name", "object:state-changed:focused")


def _focused(acc):
    try:
        return acc is not None and acc.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:  # the object went away meanwhile
        return False


def main(path):
    out = open(path, "a", buffering=1, encoding="utf-8")

    def on_event(e):
        text = e.any_data if isinstance(e.any_data, str) else None
        record = {"type": e.type, "detail": e.detail1, "text": text}
        # Only what a screen reader would look at is asked about: the reels' changes while
        # spinning carry no text and are only counted.
        if e.type == "object:text-changed:insert" and text:
            src = e.source
            record["focused"] = _focused(src) or _focused(src.parent)
            try:
                t = src.queryText()
                start, end = t.getSelection(0)
                record["selected"] = start == e.detail1 and t.getText(start, end) == text
            except Exception:
                record["selected"] = False
            record["role"] = src.getRoleName()
        elif e.type == "object:state-changed:focused" and e.detail1:
            try:
                record["role"], record["name"] = e.source.getRoleName(), e.source.name
            except Exception:
                pass
        out.write(json.dumps(record, ensure_ascii=False) + "\n")

    pyatspi.Registry.registerEventListener(on_event, *EVENTS)
    print("ready", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    main(sys.argv[1])
