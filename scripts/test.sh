#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and runs every test through CTest on Qt's offscreen platform: once in the
# normal build (build/), then each benchmark briefly (scripts/bench.sh), then the tests once more
# under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/). Then builds the libFuzzer
# targets with clang (build-fuzz/) and runs each briefly (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen

bash scripts/setup.sh
(cd build && ctest --output-on-failure -j "$(nproc)")

echo "== Every benchmark once, briefly (under a minute): it must run to its end; figures are not judged"
KVIZO_BENCH_QUICK=1 bash scripts/bench.sh

echo "== The same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
KVIZO_BUILD_DIR=build-asan bash scripts/setup.sh -DKVIZO_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && ctest --output-on-failure -j "$(nproc)")

bash scripts/fuzz.sh
