#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# A poster on a Slurm cluster: M tasks of a job array each draw a block of rows into a shared
# folder, and a job that starts only when all of them have succeeded joins the blocks.
#
#   bash submit-slurm.sh M PARTS_FOLDER OUT.png VORTANE_RENDER_OPTIONS...
#
# e.g. bash submit-slurm.sh 64 /shared/parts /shared/poster.png \
#          --plane p --centre=-0.743643887037151,0.131825904205330 --half 1e-9 \
#          --limit 100000 --size 65535x65535
#
# PARTS_FOLDER and OUT.png must be on a file system every node sees. Choose M larger than
# the number of nodes: blocks of rows differ in cost, and Slurm hands the next block to
# whichever node is free first. Prints the two job ids; sbatch's own options can be set in
# its environment variables (SBATCH_PARTITION, SBATCH_WAIT, ...).
#
# The renderer is VORTANE_RENDER when it is set, else vortane-render on this machine's PATH;
# its full path is handed to every job, so it must be the same path on every node (installed
# there, or on the shared file system). Nothing is queued when neither is found. When a task
# of the array fails, the join job is cancelled rather than left waiting.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if (( $# < 4 )); then
    echo "usage: $0 M PARTS_FOLDER OUT.png VORTANE_RENDER_OPTIONS..." >&2
    exit 2
fi
count="$1"
parts="$2"
out="$3"
shift 3
if ! [[ "$count" =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: M must be a positive integer, got '$count'" >&2
    exit 2
fi
render="${VORTANE_RENDER:-$(command -v vortane-render || true)}"
if [[ -z "$render" || ! -x "$render" || -d "$render" ]]; then
    echo "$0: vortane-render is not on the PATH here${VORTANE_RENDER:+ and VORTANE_RENDER ('$VORTANE_RENDER') is no program};" \
        "set VORTANE_RENDER to the renderer's full path, the same on every node (e.g. VORTANE_RENDER=/shared/bin/vortane-render)." \
        "Nothing was queued." >&2
    exit 2
fi
# The jobs get the absolute path: a relative one would be read in each job's own folder.
render="$(realpath "$render")"
mkdir -p "$parts"
export VORTANE_RENDER="$render"
array="$(sbatch --parsable --array="0-$((count - 1))" "$here/render-part.sbatch" "$parts" "$@")"
array="${array%%;*}"  # "ID;cluster" on a federation
join="$(sbatch --parsable --dependency="afterok:$array" --kill-on-invalid-dep=yes \
    "$here/join-parts.sbatch" "$parts" "$out")"
echo "$array ${join%%;*}"
