#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds into ./build, or into the folder $TOLMIRA_BUILD_DIR names (extra
# arguments go to cmake's configure step).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${TOLMIRA_BUILD_DIR:-build}"
cmake -S . -B "$build" "$@"
cmake --build "$build" -j "$(nproc)"
