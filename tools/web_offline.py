#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""The built site made installable and playable offline: the home screen's PNG icons drawn
from the SVG (rsvg-convert), and the service worker written with the build's hash (of every
file of the site) and the list of files the game needs to start.

  web_offline.py SITE SW_TEMPLATE ICON_SVG
"""
import hashlib
import json
import pathlib
import subprocess
import sys

# The fonts' slices beyond the game's own are kept by the worker as the page fetches them.
OPTIONAL = "fonts/ip*-*.woff2"


def main():
    site, template, icon = (pathlib.Path(a) for a in sys.argv[1:4])
    for size in (192, 512):
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(icon),
                        "-o", str(site / f"icon-{size}.png")], check=True)
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                   if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    optional = {p.relative_to(site).as_posix() for p in site.glob(OPTIONAL)}
    core = [f for f in files if f not in optional and not f.endswith("LICENSE")]
    text = template.read_text(encoding="utf-8")
    text = text.replace("@BUILD@", digest.hexdigest()[:16]).replace("@CORE@", json.dumps(core))
    target = site / "sw.js"
    if not target.exists() or target.read_text(encoding="utf-8") != text:
        target.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
