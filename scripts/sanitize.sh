#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan, runs the whole test suite there and then a long self-play.
# Usage: scripts/sanitize.sh [GAMES]   (default 2000 self-played games)
set -euo pipefail
cd "$(dirname "$0")/.."
games="${1:-2000}"
scripts/setup.sh
cmake -S . -B build-asan -DTOLMIRA_SANITIZE=ON -DTOLMIRA_BENCHMARKS=OFF
cmake --build build-asan -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
# Any report fails the run; leaks are reported too.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
build-asan/tools/tolmira-cli selfplay --games "$games" --seed 2026
