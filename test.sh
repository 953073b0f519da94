#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and runs the whole test suite headless (in ./build, or
# in the folder $TOLMIRA_BUILD_DIR names).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${TOLMIRA_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
