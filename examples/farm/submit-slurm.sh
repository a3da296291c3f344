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
mkdir -p "$parts"
array="$(sbatch --parsable --array="0-$((count - 1))" "$here/render-part.sbatch" "$parts" "$@")"
array="${array%%;*}"  # "ID;cluster" on a federation
join="$(sbatch --parsable --dependency="afterok:$array" "$here/join-parts.sbatch" "$parts" "$out")"
echo "$array ${join%%;*}"
