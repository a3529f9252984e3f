#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""The Japanese manual page as man shows it (man-db loads ja.tmac for a page in a ja
directory) has no space after 、 or 。 and none between two Japanese characters: Japanese
text runs on without spaces, where the English page has them between words.

  man_page_spacing.py PAGE
"""
import os
import re
import subprocess
import sys

# Kana, ideographs, CJK punctuation and full-width forms.
CJK = "\u3001-\u30ff\u3400-\u9fff\uf900-\ufaff\uff01-\uff60"
SPACED = re.compile(f"[、。] +\\S|[{CJK}] +[{CJK}]")


def main():
    page = sys.argv[1]
    out = subprocess.run(["groff", "-k", "-mja", "-man", "-Tutf8", "-P-cbou", "-rLL=78n", page],
                         capture_output=True, text=True, check=True,
                         env=dict(os.environ, LC_ALL="C.UTF-8")).stdout
    found = [line.strip() for line in out.splitlines() if SPACED.search(line)]
    for line in found:
        print(f"a space in Japanese text: {line}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
