#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every window in its main states to PNG files under build/snapshots/ (96 and 120 dpi),
# and the same in English and Korean under build/snapshots-en/ and build/snapshots-ko/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build/kvizo-snapshots build/snapshots
for language in en ko; do
  build/kvizo-snapshots "build/snapshots-$language" "$language"
done
