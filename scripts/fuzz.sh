#!/usr/bin/env bash
# Builds the game-file fuzz target with clang and libFuzzer into ./build-fuzz and runs
# it for SECONDS (default 60), starting from the game files in fuzz/corpus. New inputs
# go to a scratch folder, so the checked-in corpus stays as it is. Exits non-zero on any
# crash, hang or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/setup.sh --fuzz
CXX=clang++ cmake -S . -B build-fuzz -DTOLMIRA_FUZZ=ON -DTOLMIRA_GUI=OFF -DTOLMIRA_TESTS=OFF \
    -DTOLMIRA_BENCHMARKS=OFF
cmake --build build-fuzz -j "$(nproc)" --target game_file_fuzz
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/corpus" "$scratch/findings"
cd "$scratch"
status=0
"$OLDPWD/build-fuzz/fuzz/game_file_fuzz" corpus "$OLDPWD/fuzz/corpus" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=findings/ > fuzz.log 2>&1 || status=$?
if [ "$status" -ne 0 ] || compgen -G "findings/*" > /dev/null; then
    tail -n 80 fuzz.log >&2
    mkdir -p "$OLDPWD/fuzz-findings"
    cp findings/* "$OLDPWD/fuzz-findings/" 2>/dev/null || true
    echo "fuzz: failed (status $status); inputs kept in fuzz-findings/" >&2
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' fuzz.log
