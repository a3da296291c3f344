#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The installed vortane-render works on its own: copied out of the staging folder, run with an
# empty environment from an empty folder, and (where user namespaces allow) with the build and
# source trees hidden under empty mounts, it draws the same escape counts and pictures as the
# build tree's program. It carries no run path into the build tree.
# Usage: check_render_relocated.sh STAGE-DIR BUILD-TREE-RENDER SOURCE-DIR BUILD-DIR
set -euo pipefail
stage=$1 built=$(realpath "$2") source_dir=$(realpath "$3") build_dir=$(realpath "$4")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$stage/usr" "$work/usr"
installed="$work/usr/bin/vortane-render"
mkdir "$work/run" "$work/ref"

if readelf -d "$installed" | grep -E 'RPATH|RUNPATH'; then
  echo "the installed program carries a run path"
  exit 1
fi

args=(--plane z --degree 3 --param=-0.55,0.48 --limit 300 --counts counts.bin --image plane.bmp)

(cd "$work/ref" && "$built" "${args[@]}")

run_installed=(env -i PATH=/usr/bin:/bin HOME="$work/run" "$installed" "${args[@]}")
if unshare --user --map-root-user --mount true 2>/dev/null; then
  # A private mount namespace: empty folders over the build and source trees.
  # The build tree is mounted over first: it may lie inside the source tree.
  unshare --user --map-root-user --mount sh -euc '
    mount -t tmpfs none "$1"; mount -t tmpfs none "$2"
    if [ -e "$1/CMakeCache.txt" ] || [ -e "$2/CMakeLists.txt" ]; then echo "trees still visible"; exit 1; fi
    cd "$3"; shift 3; exec "$@"' \
    sh "$build_dir" "$source_dir" "$work/run" "${run_installed[@]}"
else
  echo "note: no user namespaces here; build tree left in place (the environment is still empty)"
  (cd "$work/run" && "${run_installed[@]}")
fi

for file in counts.bin plane.bmp; do
  [[ -s "$work/ref/$file" ]] || { echo "reference $file missing or empty"; exit 1; }
  cmp "$work/ref/$file" "$work/run/$file"
done
echo "installed vortane-render matches the build tree: $(stat -c %s "$work/run/counts.bin") bytes of counts"
