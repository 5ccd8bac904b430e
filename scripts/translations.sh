#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings translations/kvizo_*.ts up to date with the texts of the sources (src/, forms included):
# new texts are added unfinished for a translator, texts gone are dropped. No source locations
# are kept, so that moving code changes nothing here. The test translations_complete runs the
# same and fails when the files differ from what this makes, or hold an unfinished text.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
"$lupdate" -silent -locations none -no-obsolete -source-language ja_JP src -ts translations/kvizo_*.ts
