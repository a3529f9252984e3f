#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""Include edges between the screens of src/game and the cycles they make.

Usage: tools/screen_includes.py [SRC_DIR]   (default: src)

A screen is a *_screen.h header under src/game; its files are that header, the
.cpp of the same stem, and, for a folder with a single screen, every file of the folder.
"""
import itertools
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
game = src / "game"
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

screens = {}  # screen name -> its header, relative to src
owner = {}  # file -> screen name
for header in sorted(game.glob("*/*_screen.h")):
    name = header.stem[: -len("_screen")]
    screens[name] = header.relative_to(src).as_posix()
    owner[header] = name
    owner[header.with_suffix(".cpp")] = name
for folder in sorted({h.parent for h in game.glob("*/*_screen.h")}):
    heads = list(folder.glob("*_screen.h"))
    if len(heads) == 1:
        for f in folder.iterdir():
            owner.setdefault(f, heads[0].stem[: -len("_screen")])
by_header = {h: n for n, h in screens.items()}

edges = set()
for f, name in owner.items():
    if not f.exists():
        continue
    for target in include.findall(f.read_text()):
        other = by_header.get(target)
        if other and other != name:
            edges.add((name, other))

# Elementary cycles, each counted once (from its smallest node).
graph = {n: sorted(b for a, b in edges if a == n) for n in screens}
cycles = []


def walk(start, node, path):
    for nxt in graph[node]:
        if nxt == start:
            cycles.append(path[:])
        elif nxt > start and nxt not in path:
            walk(start, nxt, path + [nxt])


for start in sorted(screens):
    walk(start, start, [start])

for a, b in sorted(edges):
    print(f"{a} -> {b}")
print(f"screens {len(screens)}, include edges {len(edges)}, cycles {len(cycles)}")
for c in cycles:
    print("cycle: " + " -> ".join(c + [c[0]]))
