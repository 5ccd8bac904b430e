#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and runs the benchmarks; each prints its figures and its ratio to a
# baseline measured in the same run. KVIZO_BENCH_QUICK=1 (as CI runs it) runs each one briefly:
# that shows every benchmark still runs to its end; its figures then mean little.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
quick="${KVIZO_BENCH_QUICK:-}"
quick_args() {
  case "$1" in
    bench_clock) echo 1 20 ;;
    bench_keys) echo 20 ;;
    bench_player) echo 3 1 ;;
    bench_sheet) echo 5 3 ;;
  esac
}
for bench in build/bench_*; do
  [ -x "$bench" ] || continue
  name=$(basename "$bench")
  args=()
  [ -n "$quick" ] && read -r -a args <<<"$(quick_args "$name")"
  echo "== $name"
  QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$bench" "${args[@]}"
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
  build/map_startup --runs "${KVIZO_MAP_RUNS:-$([ -n "$quick" ] && echo 2 || echo 15)}" build/kvizo-practice build/bare_window
