#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""The browser build's fonts: Debian's IPA P-Gothic and P-Mincho cut into WOFF2 slices with
the @font-face rules that name each slice's `unicode-range`, as large CJK web fonts are
served, so that a page fetches only the slices holding the characters it shows:

- ipagp.woff2 / ipamp.woff2: every character the game's own texts can show (the sources,
  the catalogues and the page, and printable ASCII), which the title needs;
- ipagp-N.woff2 / ipamp-N.woff2: the rest of each face, the kana and full-width forms in one
  slice (names are often kana), the other characters in slices of a few hundred, so that
  any character a player types has its glyph.

The ranges are disjoint, so a character is fetched from one slice only. Writes faces.css
beside them, and the IPA font licence.

  web_fonts.py ROOT OUTDIR
"""
import concurrent.futures
import os
import pathlib
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FACES = {
    "IPAPGothic": ("ipagp", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"),
    "IPAPMincho": ("ipamp", "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf"),
}
LICENCE = "/usr/share/doc/fonts-ipafont-gothic/copyright"
SLICE = 150  # characters in a slice of the rest: about 45 kB of WOFF2


def shown_characters(root):
    chars = {c for c in range(0x20, 0x7F)}
    files = [p for p in (root / "src").rglob("*") if p.suffix in (".cpp", ".h", ".js", ".html")]
    files += list((root / "po").glob("*.po"))
    for path in files:
        chars.update(ord(ch) for ch in path.read_text(encoding="utf-8") if ord(ch) >= 0x80)
    return chars


def is_kana(c):
    return 0x3000 <= c <= 0x30FF or 0x31F0 <= c <= 0x31FF or 0xFF00 <= c <= 0xFFEF


def slices(font_chars, game):
    """Each slice's code points and the range it claims, the game's own first. A slice of
    the rest claims its whole span less the game's characters and the kana, holes in the
    face's cover included, which keeps the rules short."""
    rest = sorted(font_chars - game)
    kana = [c for c in rest if is_kana(c)]
    other = [c for c in rest if not is_kana(c)]
    game_codes = sorted(game & font_chars)
    out = [(game_codes, game_codes), (kana, kana)]
    for i in range(0, len(other), SLICE):
        part = other[i:i + SLICE]
        span = [c for c in range(part[0], part[-1] + 1) if c not in game and not is_kana(c)]
        out.append((part, span))
    return [s for s in out if s[0]]


def unicode_range(codes):
    parts = []
    start = prev = codes[0]
    for c in codes[1:] + [None]:
        if c is not None and c == prev + 1:
            prev = c
            continue
        parts.append(f"U+{start:X}" if start == prev else f"U+{start:X}-{prev:X}")
        if c is not None:
            start = prev = c
    return ",".join(parts)


def write_slice(source, codes, target):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codes)
    subsetter.subset(font)
    font.flavor = "woff2"
    font.save(target)


def main():
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("*.woff2"):
        old.unlink()
    game = shown_characters(root)
    rules = []
    jobs = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        for family, (stem, source) in FACES.items():
            font_chars = set(TTFont(source).getBestCmap())
            for n, (codes, claimed) in enumerate(slices(font_chars, game)):
                name = f"{stem}.woff2" if n == 0 else f"{stem}-{n}.woff2"
                jobs.append(pool.submit(write_slice, source, codes, str(out / name)))
                rules.append(f'@font-face {{ font-family: "{family}"; src: url("{name}") format("woff2"); '
                             f"font-display: block; unicode-range: {unicode_range(claimed)}; }}")
        for job in jobs:
            job.result()
    (out / "faces.css").write_text("\n".join(rules) + "\n", encoding="utf-8")
    shutil.copyfile(LICENCE, out / "LICENSE")


if __name__ == "__main__":
    main()
