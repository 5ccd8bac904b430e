#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the committed hostile answer files (tests/data/hostile) and the fuzzer's seeds
(fuzz/corpus). Run once from the repository root; the outputs are committed. Files too big to
commit (a 1 MB line) are made by the tests themselves."""

import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parent.parent
HOSTILE = ROOT / "tests" / "data" / "hostile"
SEEDS = ROOT / "fuzz" / "corpus"

COUNTS = [10, 30, 30, 30, 40, 12, 28, 20]


def page_value(page, kind):
    """A whole page of a value the program could have written."""
    n = COUNTS[page - 1]
    if kind == "Check":
        return "".join("01"[(i + page) % 2] for i in range(n))
    top = 3 if page == 2 else 4
    shift = 1 if kind == "Correct" else 0
    return "".join(str((i + shift + page) % (top + 1)) for i in range(n))


def lines(pages=range(1, 9)):
    return [f"{kind}{p}={page_value(p, kind)}" for p in pages for kind in ("Answer", "Correct", "Check")]


def text(body, end="\r\n"):
    return (end.join(body) + end).encode("utf-8")


def main():
    HOSTILE.mkdir(parents=True, exist_ok=True)
    SEEDS.mkdir(parents=True, exist_ok=True)

    rng = random.Random(20260301)
    junk = bytes(rng.randrange(256) for _ in range(4096))
    junk = junk.replace(b"[", b"\x00")  # no byte may start a section header
    files = {
        "binary-junk.KVZ": junk,
        "lf-only.KVZ": text(["[SETTING]"] + lines(), "\n"),
        "cr-only.KVZ": text(["[SETTING]"] + lines(), "\r"),
        "bom.KVZ": b"\xef\xbb\xbf" + text(["[SETTING]"] + lines()),
        "no-section.KVZ": text(lines(range(1, 4)) + ["[OTHER]", "Answer4=1111111111"]),
        "duplicates.KVZ": text(
            ["[SETTING]", "Answer1=1111111111", "ANSWER1=2222222222", "Check1=0000000000",
             "[OTHER]", "Answer2=333333333333333333333333333333",
             "[setting]", "Correct1=4444444444", "Check1=1111111111",
             "[SETTING]", "Answer8=12341234123412341234"]),
        "odd-characters.KVZ": text(
            ["[SETTING]", "Answer1=5678x9-/ *", "Correct1=abcdefghij", "Check1=2222222222",
             "Answer2=4444444444444444444444444444449", "Correct2=\t 1 2 3 \t", "Check2=yes"])
            + b"Answer3=\xe9\xff\x80\x001234\r\nCheck8=\x00\x00\x00\r\n",
        "too-long.KVZ": text(
            ["[SETTING]", "Answer1=" + "1234" * 13, "Correct1=" + "4321" * 5, "Check1=" + "01" * 40,
             "Answer6=" + "3" * 200, "Correct8=" + "2" * 21, "Check8=" + "1" * 1000]),
        "empty.KVZ": b"",
    }
    for name, data in files.items():
        (HOSTILE / name).write_bytes(data)

    seeds = {
        "replace-existing": b"[SETTING]\r\nAnswer1=1\r\nCheck1=0\r\n|#|SETTING|Answer1|2222",
        "insert-other-case": b"[setting]\nanswer1 = 1 \n[OTHER]\nx=1|#|SETTING|Check8|0101",
        "empty-content": b"|#|SETTING|Answer8|1234",
        "cr-sections": b"[A]\r[B]\rk=v|#|b|K| spaced | value ",
        "key-before-section": b"x=1\r\n[SETTING]|#|SETTING|x|",
        "unterminated": b"[SETTING]\r\nAnswer1=1|#|SETTING|Correct1|3",
        "duplicate-sections": b"[S]\r\nk=1\r\n[T]\r\n[s]\r\nk=2\r\n|#|s|k|9",
        "comment-and-blank": b"[S]\r\n; k=1\r\n\r\n  [ S ]  \r\n|#|S|k|1",
        # One pair of quotes goes after the blanks, a lone quote stays, blanks inside a pair stay.
        "quoted-values": b'[SETTING]\r\nAnswer1= "1234" \r\nCorrect1="12\r\nCheck1=12"\r\nAnswer2=""\r\n'
                         b'Correct2="\r\nCheck2=" a "\r\n|#|SETTING|Answer3| "q" ',
        # A section added for an insertion must not take in the keys above the first header.
        "insert-below-keys-of-no-section": b"Format=xyz\r\nAnswer1=1\r\n[OTHER]\r\nx=1|#|SETTING|Format|2016",
    }
    # Answer files with a recording attached: whole, cut, hostile, repeated.
    answers = ["[SETTING]"] + lines(range(1, 3))
    tracks = "/home/a/%E5%95%8F%E9%A1%8C%E9%9B%86/Track%202.mp3,/home/a/%E5%95%8F%E9%A1%8C%E9%9B%86/Track%2010.mp3"
    seeds.update({
        "recording-whole": text(answers + ["Recording=" + tracks, "RecordingMap=1,32", "RecordingPlace=1:61234:12"]),
        "recording-no-map-no-place": text(answers + ["Recording=/a/b.mp3"]),
        "recording-place-out-of-range": text(answers + ["Recording=/a.mp3,/b.mp3", "RecordingMap=0,7",
                                                        "RecordingPlace=5:-1:99"]),
        "recording-map-longer": text(answers + ["Recording=/a.mp3", "RecordingMap=1,2,3"]),
        "recording-step-up": text(answers + ["Recording=/a/../b.mp3", "RecordingMap=1"]),
        "recording-repeated": text(answers + ["Recording=/a.mp3", "Recording=/b.mp3,/c.mp3", "RecordingMap=3",
                                              "RecordingMap=4,5", "RecordingPlace=0:1:10"]),
        "recording-quoted": text(answers + ['Recording="/a%20b.mp3"', "RecordingMap= 7 ", "RecordingPlace=0:0:5"]),
        "recording-other-section": text(answers + ["[OTHER]", "Recording=/a.mp3"]),
    })
    # Answer files with a retry: whole, cut, hostile, repeated, quoted.
    retried = "-" * 5 + "0120" + "-" * 191
    seeds.update({
        "retry-whole": text(answers + ["Retry=" + retried]),
        "retry-short": text(answers + ["Retry=" + retried[:150]]),
        "retry-choice-five": text(answers + ["Retry=" + retried[:6] + "5" + retried[7:]]),
        "retry-none-retried": text(answers + ["Retry=" + "-" * 200]),
        "retry-repeated": text(answers + ["Retry=" + retried, "Retry=" + "0" * 200]),
        "retry-quoted": text(answers + ['Retry="' + retried + '"']),
    })
    # Answer files naming a score table, and score tables' files: whole, hostile, cut.
    table = ["区分,正解数（下限）,正解数（上限）,スコア（下限）,スコア（上限）"]
    for section, step in (("L", 20), ("R", 15)):
        for i in range(20):
            table.append("%s,%d,%d,%d,%d" % (section, i * 5, 100 if i == 19 else i * 5 + 4, 5 + step * i, 90 + step * i))
    seeds.update({
        "scoretable-key-whole": text(answers + ["ScoreTable=%E5%95%8F%E9%A1%8C%E9%9B%86%20A"]),
        "scoretable-key-step-up": text(answers + ["ScoreTable=..%2F..%2Fetc%2Fpasswd"]),
        "scoretable-key-not-utf8": text(answers + ["ScoreTable=%FF%FE", "ScoreTable=second"]),
        "scoretable-file-whole": text(table),
        "scoretable-file-gap": text(table[:5] + table[6:]),
        "scoretable-file-tabs-full-width": text([line.replace(",", "\t").replace("100", "１００") for line in table]),
        "scoretable-file-cut": text(table)[:300],
    })
    # Answer files linked to other attempts of their test: whole, hostile, repeated, with a key.
    link = "0123456789abcdef0123456789abcdef"
    seeds.update({
        "attempt-whole": text(answers + ["Correct1=1234", "Attempt=" + link + ":2"]),
        "attempt-2016-keyed": text(["[SETTING]", "Format=2016", "Correct8=1234", "Attempt=" + link + ":1"]),
        "attempt-number-zero": text(answers + ["Attempt=" + link + ":0"]),
        "attempt-upper-hex": text(answers + ["Attempt=" + link.upper() + ":3"]),
        "attempt-repeated": text(answers + ["Attempt=" + link + ":2", "Attempt=" + link + ":3"]),
        "attempt-quoted-key": text(answers + ['Correct1=""12""', 'Attempt="' + link + ':9"']),
        "attempt-junk": text(answers + ["Attempt=" + link + ":2\x7f", "Attempt2=x"]),
    })
    # Converted answer files with the record of what their conversion wrote for nothing: whole,
    # hostile, and strings whose ends a conversion turns into blanks or quotes.
    seeds.update({
        "conversion-record-classic": text(
            ["[SETTING]", "Answer5=", "Correct5=" + "0" * 30 + "1212121212", "Correct6=121212",
             "Check7=0000001", "ConversionGaps=Correct101-130,Check141-146,+Check7"]),
        "conversion-record-2016": text(
            ["[SETTING]", "Format=2016", "Answer2=0000000000000000000000001",
             "ConversionGaps=Answer7-30,+Answer8"], "\n"),
        "conversion-record-junk": text(
            ["[SETTING]", "Format=2016", "Correct3=000000000123",
             "ConversionGaps=Answer1-200,Correct32-40,+Answer9,Check0,junk"]),
        "conversion-blanks-and-quotes": text(
            ["[SETTING]", "Format=2016", 'Answer2="1231 2"', 'Correct2=""1"2""', 'Check6=" \t1"']),
    })
    for name, data in seeds.items():
        (SEEDS / name).write_bytes(data)


if __name__ == "__main__":
    main()
