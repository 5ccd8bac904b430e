#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translations are whole: lupdate, run as scripts/translations.sh runs it, leaves every
# translations/kvizo_*.ts as it is (no text of the sources is missing or gone), and lrelease
# finds no unfinished text in any of them.
#   translations_complete.sh <source folder> <lupdate> <lrelease>
set -euo pipefail
source_dir=$1 lupdate=$2 lrelease=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir"/translations/kvizo_*.ts "$work"/
(cd "$source_dir" && "$lupdate" -silent -locations none -no-obsolete -source-language ja_JP src -ts "$work"/kvizo_*.ts)
status=0
for ts in "$source_dir"/translations/kvizo_*.ts; do
  name=$(basename "$ts")
  if ! cmp -s "$ts" "$work/$name"; then
    echo "$name is not what lupdate makes of the sources (run scripts/translations.sh, then translate):"
    diff -u "$ts" "$work/$name" | head -40
    status=1
  fi
  report=$("$lrelease" "$ts" -qm "$work/${name%.ts}.qm" 2>&1)
  if ! grep -q ' and 0 unfinished)' <<<"$report" || grep -qi 'untranslated' <<<"$report"; then
    echo "$name has texts without a finished translation:"
    echo "$report"
    status=1
  fi
done
exit $status
