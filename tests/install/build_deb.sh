#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Builds the Debian source package and the binary packages (vortane and vortane-dbgsym) with
# dpkg-buildpackage, from a copy of the source tree's files known to git (committed or not,
# ignored files such as build folders left out), in a fresh folder: nothing is written into the
# source tree or next to it. The upstream tarball is made from the same files without debian/,
# with fixed names, owners and times, so that it too is the same for the same tree.
# Usage: build_deb.sh SOURCE-DIR OUT-DIR      (DEB_BUILD_OPTIONS is passed on, e.g. nocheck)
# Leaves in OUT-DIR: the .deb files, the .dsc, the tarballs, .buildinfo, .changes and build.log.
set -euo pipefail
source_dir=$(realpath "$1") out=$2
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream=${version%-*}
epoch=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)
tree="$out/vortane-$upstream"
mkdir "$tree"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard \
   | while IFS= read -r -d '' f; do [[ -e "$f" || -L "$f" ]] && printf '%s\0' "$f"; done \
   | tar --null -T - -cf -) | tar -xf - -C "$tree"
tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --exclude="vortane-$upstream/debian" \
    -C "$out" -cf - "vortane-$upstream" | xz -9 >"$out/vortane_$upstream.orig.tar.xz"

jobs=$(nproc)
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs"
if ! (cd "$tree" && dpkg-buildpackage -us -uc --build=full) >"$out/build.log" 2>&1; then
  tail -n 80 "$out/build.log"
  echo "dpkg-buildpackage failed (whole log: $out/build.log)"
  exit 1
fi
rm -rf "$tree"
ls "$out"/*.deb
