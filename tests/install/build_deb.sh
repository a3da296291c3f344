#!/usr/bin/env bash
# Builds the Debian package of the build tree with CPack into a fresh folder.
# Usage: build_deb.sh BUILD-DIR OUT-DIR
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
ls "$out"/vortane_*.deb
