#!/usr/bin/env bash
# Builds the program alone, installs it for the user under ~/.local (launcher, icon and manual
# included) and starts the installed copy. Its answer files live in the user's data folder
# (~/.local/share/kvizo-practice/), so rebuilding or deleting build/ never touches them.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available, so the program cannot show its window here."
  echo "Start it under a virtual display instead:"
  echo "  xvfb-run -s '-screen 0 1024x768x24' bash scripts/run.sh"
  exit 1
fi
KVIZO_BUILD_TARGET=kvizo-practice bash scripts/setup.sh
prefix="${KVIZO_PREFIX:-$HOME/.local}"
cmake --install build --prefix "$prefix" >/dev/null
exec "$prefix/bin/kvizo-practice"
