#!/usr/bin/env bash
# Builds the program and starts it from its own folder (build/), where its answer files live.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available, so the program cannot show its window here."
  echo "Start it under a virtual display instead:"
  echo "  xvfb-run -s '-screen 0 1024x768x24' bash scripts/run.sh"
  exit 1
fi
cd build
exec ./kvizo-practice
