#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program alone, installs it for the user under ~/.local (launcher, icon and manual
# included) and starts the installed copy. Its answer files live in the user's data folder
# (~/.local/share/kvizo-practice/), so rebuilding or deleting build/ never touches them.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available, so the program cannot show its window here."
  if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xauth >/dev/null 2>&1; then
    # A fresh Debian machine has no virtual display; xvfb provides xvfb-run, which needs xauth.
    echo "Install a virtual display first (Debian):"
    if [ "$(id -u)" -eq 0 ]; then
      echo "  apt-get install -y xvfb xauth"
    else
      echo "  sudo apt-get install -y xvfb xauth"
    fi
  fi
  echo "Start it under a virtual display instead:"
  echo "  xvfb-run -s '-screen 0 1024x768x24' bash scripts/run.sh"
  exit 1
fi
KVIZO_BUILD_TARGET=kvizo-practice bash scripts/setup.sh
prefix="${KVIZO_PREFIX:-$HOME/.local}"
prefix="$(mkdir -p "$prefix" && cd "$prefix" && pwd)"
cmake --install build --prefix "$prefix" >/dev/null
program="$prefix/bin/kvizo-practice"
launcher="$prefix/share/applications/org.kvizo.KvizoPractice.desktop"
# The desktop session's PATH often lacks ~/.local/bin: the launcher names the installed program
# by its full path (quoted as desktop entries quote arguments) instead of by its bare name.
quoted=${program//\\/\\\\\\\\}
for special in '"' '`' '$'; do quoted=${quoted//"$special"/\\\\$special}; done
quoted=${quoted//%/%%}
entry=""
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in Exec=*) line="Exec=\"$quoted\"" ;; esac
  entry+="$line"$'\n'
done <"$launcher"
printf '%s' "$entry" >"$launcher"
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database -q "$prefix/share/applications" 2>/dev/null || true
fi
echo "Installed the program:  $program"
echo "Its launcher (menu):    $launcher"
echo "Its manual:             $prefix/share/kvizo-practice/manual2.mht"
echo "Answer files are kept in ${XDG_DATA_HOME:-$HOME/.local/share}/kvizo-practice/"
exec "$program"
