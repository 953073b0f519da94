#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two computer sides in the real window for MOVES moves (default 20000), under
# /usr/bin/time -v for the peak memory. Further options go to the program
# (--level L for a strength level). Needs a build in ./build (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
moves="${1:-20000}"
shift || true
/usr/bin/time -v build/tests/gui/gui_tests LongRun "$moves" "$@" \
    2> >(grep -E 'Maximum resident|Elapsed|Exit status|long run' >&2)
