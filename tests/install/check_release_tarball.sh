#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The release path a Debian sponsor takes: scripts/release-tarball.sh makes the upstream
# tarball of a commit (here HEAD), the same bytes twice in two folders, holding exactly the
# commit's files under vortane-VERSION/ without debian/; a clean tree unpacked from it with the
# commit's debian/ added builds its source package with dpkg-buildpackage, which finds the
# tarball beside the tree as vortane_VERSION.orig.tar.xz, and names the autopkgtest suite.
# Usage: check_release_tarball.sh SOURCE-DIR WORK-DIR
set -euo pipefail
source_dir=$(realpath "$1") work=$2
git -C "$source_dir" rev-parse --verify --quiet HEAD >/dev/null \
  || { echo "skipped: $source_dir is not a git checkout with a commit"; exit 77; }
rm -rf "$work"
mkdir -p "$work/a" "$work/b"
work=$(realpath "$work")
fail=0
version=$(sed -n 's/^project(Vortane VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
tarball=vortane-$version.tar.xz

bash "$source_dir/scripts/release-tarball.sh" --orig HEAD "$work/a" >/dev/null
(cd "$work" && bash "$source_dir/scripts/release-tarball.sh" HEAD b >/dev/null)
cmp "$work/a/$tarball" "$work/b/$tarball" || { echo "two tarballs of HEAD differ"; fail=1; }
[[ "$(readlink "$work/a/vortane_$version.orig.tar.xz")" == "$tarball" ]] \
  || { echo "--orig made no vortane_$version.orig.tar.xz beside the tarball"; fail=1; }

want=$(git -C "$source_dir" ls-tree -r --name-only HEAD | grep -v '^debian/' | sed "s|^|vortane-$version/|" | sort)
have=$(tar -tJf "$work/a/$tarball" | grep -v '/$' | sort)
if [[ "$want" != "$have" ]]; then
  echo "the tarball's files differ from HEAD's without debian/ (< HEAD, > tarball):"
  diff <(echo "$want") <(echo "$have") | head -20 || true
  fail=1
fi

# The sponsor's build of the source package from a clean tree.
tar -xJf "$work/a/$tarball" -C "$work/a"
# (git archive would leave debian/ out, as the tarball does: its files are read one by one.)
while read -r mode _ object path; do
  mkdir -p "$(dirname "$work/a/vortane-$version/$path")"
  git -C "$source_dir" cat-file blob "$object" >"$work/a/vortane-$version/$path"
  [[ "$mode" != 100755 ]] || chmod +x "$work/a/vortane-$version/$path"
done < <(git -C "$source_dir" ls-tree -r HEAD debian)
if ! (cd "$work/a/vortane-$version" && dpkg-buildpackage -S -us -uc -d) >"$work/source-build.log" 2>&1; then
  tail -n 20 "$work/source-build.log"
  echo "dpkg-buildpackage -S failed on the clean tree"; fail=1
fi
dsc=$(ls "$work"/a/vortane_*.dsc 2>/dev/null | head -n 1)
if [[ -z "$dsc" ]] || ! grep -q " vortane_$version.orig.tar.xz$" "$dsc"; then
  echo "the source package does not use the release tarball as its upstream tarball"; fail=1
fi
# dpkg-source names the autopkgtest suite of debian/tests in the source package.
[[ -z "$dsc" ]] || grep -qx 'Testsuite: autopkgtest' "$dsc" || { echo "the source package names no autopkgtest suite"; fail=1; }
((fail == 0)) && echo "release tarball of HEAD: reproducible, $(wc -l <<<"$have") files, source package built from it"
exit "$fail"
