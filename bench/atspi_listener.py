#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""A small screen reader stand-in: subscribes to every AT-SPI event on the session's
accessibility bus and prints, once a second, "second EVENTS NAME_CHANGES": the events
that arrived in that second and how many of them were changes of a name."""
import pyatspi
from gi.repository import GLib

counts = [0, 0]


def on_event(event):
    counts[0] += 1
    if event.type.startswith("object:property-change:accessible-name"):
        counts[1] += 1


def report():
    print(f"second {counts[0]} {counts[1]}", flush=True)
    counts[0] = counts[1] = 0
    return True


# Every event class a screen reader may subscribe to.
pyatspi.Registry.registerEventListener(on_event, "object", "window", "focus", "document", "mouse", "terminal")
print("ready", flush=True)
GLib.timeout_add(1000, report)
pyatspi.Registry.start()
