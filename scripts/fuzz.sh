#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (the game-file reader, the PDN reader, the splitter of many-game
# PDN files and the engine protocol's line reader) with clang and libFuzzer into
# ./build-fuzz and runs each for SECONDS (default 60), starting from its checked-in corpus
# (fuzz/corpus, fuzz/pdn_corpus, fuzz/pdn_split_corpus, fuzz/hub_corpus). New inputs go
# to a scratch folder, so the checked-in corpora stay as they are. Exits non-zero on any
# crash, hang or sanitizer report. A second argument runs only that target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
only="${2:-}"
scripts/setup.sh --fuzz
CXX=clang++ cmake -S . -B build-fuzz -DTOLMIRA_FUZZ=ON -DTOLMIRA_ASSERTS=ON -DTOLMIRA_GUI=OFF -DTOLMIRA_TESTS=OFF \
    -DTOLMIRA_BENCHMARKS=OFF
root="$PWD"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for entry in game_file_fuzz:fuzz/corpus pdn_fuzz:fuzz/pdn_corpus pdn_split_fuzz:fuzz/pdn_split_corpus \
    hub_line_fuzz:fuzz/hub_corpus; do
    target="${entry%%:*}"
    seeds="${entry#*:}"
    if [ -n "$only" ] && [ "$only" != "$target" ]; then
        continue
    fi
    cmake --build build-fuzz -j "$(nproc)" --target "$target"
    work="$scratch/$target"
    mkdir -p "$work/corpus" "$work/findings"
    cd "$work"
    status=0
    "$root/build-fuzz/fuzz/$target" corpus "$root/$seeds" \
        -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix=findings/ > fuzz.log 2>&1 || status=$?
    if [ "$status" -ne 0 ] || compgen -G "findings/*" > /dev/null; then
        tail -n 80 fuzz.log >&2
        mkdir -p "$root/fuzz-findings"
        cp findings/* "$root/fuzz-findings/" 2>/dev/null || true
        echo "fuzz: $target failed (status $status); inputs kept in fuzz-findings/" >&2
        exit 1
    fi
    echo "$target:"
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' fuzz.log
    cd "$root"
done
