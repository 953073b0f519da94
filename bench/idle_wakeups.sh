#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the idle window costs while a person is to move, without a clock and on a 30-minute
# clock: its threads' voluntary context switches over SECONDS (default 10), then its system
# calls over as long again (strace's own stops would count as switches). Runs the window on its own Xvfb display DISPLAY_NUMBER (default 99);
# APP defaults to the build in ./build. Needs Xvfb, xdotool and strace.
set -euo pipefail
cd "$(dirname "$0")/.."
app="$(readlink -f "${APP:-build/app/tolmira}")"
seconds="${1:-10}"
display=":${2:-99}"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
sleep 1
for clock in - 1800; do
    home=$(mktemp -d)
    mkdir -p "$home/.config/tolmira"
    if [ "$clock" != - ]; then
        printf '[General]\nclock=%s\n' "$clock" >"$home/.config/tolmira/tolmira.conf"
    fi
    env HOME="$home" DISPLAY="$display" "$app" >/dev/null 2>&1 &
    game=$!
    sleep 5
    # The About window goes; the first game's clock starts once it has.
    DISPLAY="$display" xdotool mousemove 5 5 click 1 >/dev/null 2>&1
    sleep 3
    switches() {
        cat /proc/"$game"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'
    }
    before=$(switches)
    sleep "$seconds"
    after=$(switches)
    # strace ends on the timeout's signal, which is how it is meant to end here.
    calls=$(timeout -s INT "$seconds" strace -f -c -p "$game" 2>&1 | awk '/total/ { print $4 }' ||
        true)
    echo "clock ${clock}: ${calls:-0} system calls, $((after - before)) voluntary context switches in ${seconds} s"
    kill "$game"
    wait "$game" 2>/dev/null || true
    rm -rf "$home"
done
