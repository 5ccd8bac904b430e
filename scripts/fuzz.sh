#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every libFuzzer target (fuzz/fuzz_*.cpp) with clang in build-fuzz/ and runs each for a
# short fixed time on the seeds, from a fresh corpus folder: CI's check that the targets still
# build and that a brief search finds no crash. A real search runs longer (README, "Fuzzing").
#   KVIZO_FUZZ_SECONDS   seconds per target (default 30)
#   KVIZO_FUZZ_BUILD_DIR build folder (default build-fuzz)
# A crashing input is kept in <build folder>/fuzz-artifacts/ and printed in base64 for the log.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${KVIZO_FUZZ_SECONDS:-30}"
build_dir="${KVIZO_FUZZ_BUILD_DIR:-build-fuzz}"

echo "== The fuzz targets, built with clang in $build_dir"
# CC and CXX count only when the folder is configured the first time.
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVIZO_FUZZ=ON >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target fuzzers

artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"
corpus_root=$(mktemp -d)
trap 'rm -rf "$corpus_root"' EXIT

export ASAN_OPTIONS="abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
for source in fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  mkdir "$corpus_root/$name"
  rm -f "$artifacts/$name"-* # only this run's inputs are shown below
  echo "== $name for ${seconds}s"
  # New inputs go to the fresh first folder; the committed seeds are only read.
  if ! "$build_dir/$name" -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$PWD/$artifacts/$name-" \
       "$corpus_root/$name" tests/data/hostile fuzz/corpus; then
    failed+=("$name")
    for input in "$artifacts/$name"-*; do
      [ -f "$input" ] || continue
      echo "-- $input (base64):"
      base64 "$input"
    done
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing failed: ${failed[*]} (inputs in $artifacts; replay with $build_dir/<target> <input>)" >&2
  exit 1
fi
echo "Fuzzing: no crash in ${seconds}s per target"
