#!/usr/bin/env python3
"""The browser build's fonts: Debian's IPA P-Gothic and P-Mincho cut down to the characters
the game can show (every character of the sources, the catalogues and the page, and
printable ASCII) and written as WOFF2, with the IPA font licence beside them.

  web_fonts.py ROOT OUTDIR
"""
import pathlib
import shutil
import sys

from fontTools import subset

FONTS = {
    "ipagp.woff2": "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "ipamp.woff2": "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf",
}
LICENCE = "/usr/share/doc/fonts-ipafont-gothic/copyright"


def shown_characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    files = [p for p in (root / "src").rglob("*") if p.suffix in (".cpp", ".h", ".js", ".html")]
    files += list((root / "po").glob("*.po"))
    for path in files:
        chars.update(ch for ch in path.read_text(encoding="utf-8") if ord(ch) >= 0x80)
    return "".join(sorted(chars))


def main():
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    text = shown_characters(root)
    for name, source in FONTS.items():
        subset.main([source, "--text=" + text, "--flavor=woff2", "--layout-features=*",
                     "--output-file=" + str(out / name)])
    shutil.copyfile(LICENCE, out / "LICENSE")


if __name__ == "__main__":
    main()
