#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every window in its main states to PNG files under build/snapshots/ (96 and 120 dpi).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build/kvizo-snapshots build/snapshots
