#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the program's own snapshots into the manual (resources/manual2.mht) as pictures.

    python3 scripts/manual-pictures.py build/snapshots/96

Each picture becomes a MIME part of the web archive, named by the Content-ID that the page's
<img src="cid:..."> uses; a part of that name already there is replaced, the others are kept
byte for byte. Run it after scripts/snapshots.sh whenever a pictured window changes.
"""
import base64
import pathlib
import sys

# The snapshot file and the name the manual's page gives it.
PICTURES = [
    ("main-files.png", "main-window.png"),
    ("sheet-answer-page1.png", "sheet-answer.png"),
    ("sheet-score-page1.png", "sheet-score.png"),
    ("results.png", "results.png"),
    ("review.png", "review.png"),
    ("sheet-player-practice.png", "sheet-player.png"),
    ("recording.png", "recording-dialog.png"),
    ("retry-dialog.png", "retry-dialog.png"),
    ("sheet-retry.png", "sheet-retry.png"),
    ("results-retry.png", "results-retry.png"),
    ("results-estimate.png", "results-estimate.png"),
    ("scoretable.png", "scoretable.png"),
    ("history-attempts.png", "history-attempts.png"),
]
BOUNDARY = b"------=_NextPart_KVIZO_Manual_0002"


def part(name: str, data: bytes) -> bytes:
    encoded = base64.b64encode(data)
    lines = [encoded[i:i + 76] for i in range(0, len(encoded), 76)]
    headers = [
        b"Content-Type: image/png",
        b"Content-Transfer-Encoding: base64",
        b"Content-ID: <" + name.encode() + b"@kvizo.manual>",
        b"Content-Location: file:///manual2_files/" + name.encode(),
    ]
    return b"\r\n".join([BOUNDARY] + headers + [b""] + lines + [b""]) + b"\r\n"


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    snapshots = pathlib.Path(sys.argv[1])
    manual = pathlib.Path(__file__).resolve().parent.parent / "resources" / "manual2.mht"
    archive = manual.read_bytes()
    end = archive.rindex(BOUNDARY + b"--")
    parts = archive[:end].split(BOUNDARY + b"\r\n")
    names = {f"<{name}@kvizo.manual>".encode() for _, name in PICTURES}
    kept = [p for p in parts if not any(b"Content-ID: " + n in p for n in names)]
    body = (BOUNDARY + b"\r\n").join(kept)
    for snapshot, name in PICTURES:
        body += part(name, (snapshots / snapshot).read_bytes())
    manual.write_bytes(body + archive[end:])
    return 0


if __name__ == "__main__":
    sys.exit(main())
