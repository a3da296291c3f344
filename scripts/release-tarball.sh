#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Makes the upstream release tarball of a tag (or any commit): vortane-VERSION.tar.xz with the
# commit's files under vortane-VERSION/, debian/ left out (.gitattributes: export-ignore), as
# `git archive` writes them: names in the repository's order, every time stamp the commit's, owner
# and group 0. The same commit gives the same bytes, on any machine and in any folder.
# With --orig it also puts vortane_VERSION.orig.tar.xz beside it, a link under the name
# dpkg-source looks for next to the unpacked source tree.
# Usage: release-tarball.sh [--orig] REF OUT-DIR
#   VERSION is REF without a leading "v" when REF is a tag of the form vX.Y, otherwise the
#   project's version in CMakeLists.txt at that commit.
# Example, for a release:
#   git tag -a v5.0 -m 'Vortane 5.0' && bash scripts/release-tarball.sh --orig v5.0 ..
set -euo pipefail
orig=no
if [[ "${1:-}" == --orig ]]; then
  orig=yes
  shift
fi
(($# == 2)) || { echo "usage: release-tarball.sh [--orig] REF OUT-DIR" >&2; exit 2; }
ref=$1 out=$2
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commit=$(git -C "$root" rev-parse --verify --quiet "$ref^{commit}") \
  || { echo "release-tarball.sh: '$ref' is not a commit of $root" >&2; exit 2; }
if [[ "$ref" =~ ^v([0-9]+(\.[0-9]+)+)$ ]] && git -C "$root" rev-parse --verify --quiet "refs/tags/$ref" >/dev/null; then
  version=${BASH_REMATCH[1]}
else
  version=$(git -C "$root" show "$commit:CMakeLists.txt" \
    | sed -n 's/^project(Vortane VERSION \([0-9.]*\).*/\1/p')
fi
[[ -n "$version" ]] || { echo "release-tarball.sh: no version found for $ref" >&2; exit 1; }
mkdir -p "$out"
name="vortane-$version.tar.xz"
tmp=$(mktemp "$out/.$name.XXXXXX")
trap 'rm -f "$tmp"' EXIT
# xz on one thread with fixed settings: its output depends only on its input.
git -C "$root" archive --format=tar --prefix="vortane-$version/" "$commit" | xz -9 -T1 -c >"$tmp"
chmod 644 "$tmp"
mv "$tmp" "$out/$name"
trap - EXIT
if [[ "$orig" == yes ]]; then
  ln -sfn "$name" "$out/vortane_$version.orig.tar.xz"
fi
echo "$out/$name"
