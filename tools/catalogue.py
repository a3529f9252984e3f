#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""The message catalogue's tools, around GNU gettext's own.

  catalogue.py pot OUT.pot   extract the player-visible texts from the sources
  catalogue.py check ROOT    fail when a Japanese literal is outside the catalogue, the
                             committed .pot is stale, or a po/<lang>.po lacks an entry,
                             has a fuzzy or empty one, or takes more or fewer pieces
                             ("{}" in turn, "{2}" by number) than its msgid

Texts are extracted where the toolkit takes them whole (captions, box texts, prompts:
SetCaption, WithCaption, WithAccessibleName, MsgBox, InputBox, AskYesNo), and where Tr or
N_ marks them; TrC(context, msgid) gives a msgid a context (msgctxt), for a Japanese word
that takes different words in another language.
"""
import pathlib
import re
import subprocess
import sys
import tempfile

KEYWORDS = ["Tr", "TrC:1c,2", "N_", "SetCaption", "WithCaption", "MsgBox", "InputBox", "AskYesNo", "WithAccessibleName"]

# Japanese literals that are not interface text: the words a player types (the hidden
# command and the exploration screen's questions, compared as typed) and font names.
NOT_INTERFACE = {
    "下右上左下右上左QZ", "星門",
    "説明求む", "宝石何があるの？", "このゲーム面白いの？", "こんにちは",
    "ＭＳ Ｐゴシック", "HGP明朝B", "明朝",
}

# Kana, CJK punctuation and ideographs, full-width forms.
CJK = re.compile("[\u3001-\u30ff\u3400-\u9fff\uf900-\ufaff\uff01-\uffef]")


def sources(root):
    files = sorted(p for p in (root / "src").rglob("*") if p.suffix in (".cpp", ".h"))
    return [str(p.relative_to(root)) for p in files]


def xgettext(root, out, extract_all=False):
    args = ["xgettext", "--language=C++", "--from-code=UTF-8", "--add-location=file", "--no-wrap",
            "--package-name=Tarnivo", "--add-comments=TRANSLATORS:", "-o", str(out)]
    args += ["--extract-all"] if extract_all else [f"--keyword={k}" for k in KEYWORDS]
    # Its only warnings are for SetCaption(""), which clears a caption and translates nothing.
    r = subprocess.run(args + sources(root), cwd=root, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(r.stderr)


def unquote(s):
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "r": "\r", "t": "\t"}.get(m.group(1), m.group(1)), s)


def entries(path):
    """(key, msgstr, flags) of each message, the header and obsolete ones left out; the key
    is the msgid, or "context\x04msgid" for one with a context, as a .mo file keys it."""
    out = []
    for block in re.split(r"\n\s*\n", pathlib.Path(path).read_text(encoding="utf-8")):
        fields, field, flags = {}, None, ""
        for line in block.splitlines():
            if line.startswith("#,"):
                flags += line
            elif line.startswith("#"):
                continue
            elif m := re.match(r'(msgctxt|msgid|msgstr)\s+"(.*)"$', line):
                field = m.group(1)
                fields[field] = unquote(m.group(2))
            elif line.startswith('"') and field:
                fields[field] += unquote(line[1:-1])
        if fields.get("msgid"):
            key = fields["msgid"] if "msgctxt" not in fields else fields["msgctxt"] + "\x04" + fields["msgid"]
            out.append((key, fields.get("msgstr", ""), flags))
    return out


def holes(text):
    """The pieces a text takes: "{}" in turn, or "{2}" by number (i18n::Fill)."""
    return len(re.findall(r"\{[1-9]?\}", text))


def check(root):
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        pot, every = pathlib.Path(tmp) / "tarnivo.pot", pathlib.Path(tmp) / "all.pot"
        xgettext(root, pot)
        xgettext(root, every, extract_all=True)
        ids = {e[0] for e in entries(pot)}
        texts = {i.split("\x04")[-1] for i in ids}
        for text in sorted({e[0] for e in entries(every)} - texts - NOT_INTERFACE):
            if CJK.search(text):
                problems.append(f"not in the catalogue (mark it N_ or pass it through Tr): {text!r}")
        committed = {e[0] for e in entries(root / "po" / "tarnivo.pot")}
        if committed != ids:
            problems.append("po/tarnivo.pot is stale: run `cmake --build build --target pot`; "
                            f"new {sorted(ids - committed)}, gone {sorted(committed - ids)}")
        for po in sorted((root / "po").glob("*.po")):
            r = subprocess.run(["msgcmp", str(po), str(pot)], capture_output=True, text=True)
            if r.returncode != 0:
                problems.append(f"{po.name} lacks entries:\n{r.stderr}")
            r = subprocess.run(["msgfmt", "--check", "--statistics", "-o", "/dev/null", str(po)],
                               capture_output=True, text=True)
            if r.returncode != 0 or "fuzzy" in r.stderr or "untranslated" in r.stderr:
                problems.append(f"{po.name}: {r.stderr.strip()}")
            for msgid, msgstr, flags in entries(po):
                if msgid not in ids:
                    problems.append(f"{po.name}: obsolete entry {msgid!r}")
                if "fuzzy" in flags:
                    problems.append(f"{po.name}: fuzzy entry {msgid!r}")
                if msgstr and holes(msgid) != holes(msgstr):
                    problems.append(f"{po.name}: placeholders differ in {msgid!r}")
    for p in problems:
        print(p)
    print(f"catalogue: {len(ids)} texts, {len(problems)} problems")
    return 1 if problems else 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "pot":
        root = pathlib.Path(__file__).resolve().parent.parent
        xgettext(root, pathlib.Path(sys.argv[2]).resolve())
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "check":
        return check(pathlib.Path(sys.argv[2]).resolve())
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
