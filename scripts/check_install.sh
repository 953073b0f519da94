#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what an installed Tolmira is made of, from the build in ./build (or $1): installs
# it into a scratch root, validates the menu entry and the AppStream metadata, compares
# the installed files with packaging/installed-files.txt, builds the Debian package and
# runs lintian on it, which must report no errors.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cmake --build "$build" -j "$(nproc)" >/dev/null
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

echo "== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/tolmira.desktop"
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

echo "== installed files"
(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$root.files"
if ! diff -u packaging/installed-files.txt "$root.files"; then
    rm -f "$root.files"
    echo "The installed files differ from packaging/installed-files.txt (- expected, + installed)."
    exit 1
fi
rm -f "$root.files"
echo "as expected: $(wc -l <packaging/installed-files.txt) files"

echo "== cpack and lintian"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tolmira_*.deb)
echo "$deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "lintian: no errors"
