#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every Japanese text in the program's C++ sources goes through Qt's translation.

A string literal holding anything outside ASCII must be an argument of tr(), translate(),
QT_TR_NOOP() or QT_TRANSLATE_NOOP() (directly, or as a later piece of one literal split over
lines), or be one of the few that are not texts at all: font families, the characters a key
or a pasted key is read by, symbols that mean the same in every language, and the program's
name. A new text shown as a bare literal fails here, naming its file and line.

Usage: translatable_texts.py <src folder>
"""

import pathlib
import re
import sys

# (file under src/, the literal as written or its start) that are not texts of a language.
NOT_TEXTS = {
    # Font families the layouts name; they are stood in for by installed fonts.
    ("platform/widgets/Application.cpp", '"ＭＳ Ｐゴシック"'),
    ("platform/widgets/Application.cpp", '"ＭＳ 明朝"'),
    ("results/ResultPrint.cpp", '"ＭＳ 明朝"'),
    ("results/FrmReview.cpp", '"ＭＳ 明朝"'),
    # The program's name.
    ("platform/widgets/Dialogs.cpp", '"KVIZO PRACTICE Ⅱ"'),
    # What an input method sends for the sheet's keys, and what a pasted key or a track's
    # name is read by.
    ("sheet/SheetCursor.cpp", '"０"'),
    ("sheet/SheetCursor.cpp", '"？"'),
    ("sheet/SheetCursor.cpp", '"ｆ"'),
    ("sheet/SheetCursor.cpp", '"Ｆ"'),
    ("model/KeyPaste.cpp", '",;/|.・、。，"'),
    ("model/KeyPaste.cpp", '"(?<![0-9A-Z])(?:Q|NO'),
    ("model/Recording.cpp", '"(?:Q|問|No'),
    ("model/ScoreTable.cpp", '"[,\\t;，、]"'),
    ("model/Attempt.cpp", '"[ \\u3000]+[0-9０-９]+回目$"'),
    # Symbols of every language: a range's dash, a minus, an ellipsis, a playing mark, times.
    ("model/TestFormat.cpp", '"–"'),
    ("model/PracticeClock.cpp", '"−"'),
    ("model/FrmInfo.cpp", '"…"'),
    ("model/ScoreTable.cpp", '"—"'),
    ("player/PlayerPanel.cpp", '"▶%1"'),
    ("player/PlayerControls.cpp", '"×"'),
}

LITERAL = re.compile(r'(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"')
TRANSLATED = re.compile(
    r'(?:\btr|\btranslate\(\s*"[^"]*"\s*,|QT_TR_NOOP|QT_TRANSLATE_NOOP\(\s*"[^"]*"\s*,)\s*\(?\s*$')


def without_comments(text):
    text = re.sub(r"//[^\n]*", lambda m: " " * len(m.group()), text)
    return re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group()), text, flags=re.S)


def main():
    src = pathlib.Path(sys.argv[1])
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        original = path.read_text(encoding="utf-8")
        code = without_comments(original)
        literals = list(LITERAL.finditer(code))
        starts = {}
        # A literal continuing the one before it (only blanks between) belongs to its call.
        for index, literal in enumerate(literals):
            start = literal.start()
            if index > 0 and not code[literals[index - 1].end():start].strip():
                start = starts[index - 1]
            starts[index] = start
            if literal.group().isascii():
                continue
            name = path.relative_to(src).as_posix()
            if any(name == file and literal.group().startswith(start) for file, start in NOT_TEXTS):
                continue
            if TRANSLATED.search(code[max(0, start - 120):start]):
                continue
            line = original.count("\n", 0, literal.start()) + 1
            found.append(f"{name}:{line}: {literal.group()[:70]}")
    for entry in found:
        print("not translatable:", entry)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
