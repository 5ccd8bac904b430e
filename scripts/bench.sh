#!/usr/bin/env bash
# Builds the program and runs the benchmarks; each prints its figures and its ratio to a
# baseline measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
for bench in build/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$bench"
done

# Start-up as a person sees it: time until the main window is mapped on a real X server, against
# a bare Qt window (1024 x 768, 96 DPI, a folder of three answer files, 15 interleaved runs).
echo "== map_startup"
runtime=$(mktemp -d)
fifo="$runtime/display"
mkfifo "$fifo"
# -displayfd: the server picks a free display and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
read -r number <"$fifo"
env -u QT_QPA_PLATFORM DISPLAY=":$number" XDG_RUNTIME_DIR="$runtime" \
  build/map_startup --runs "${KVIZO_MAP_RUNS:-15}" build/kvizo-practice build/bare_window
