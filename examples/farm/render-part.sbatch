#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# One part of a poster, as one task of a Slurm job array. Submitted by submit-slurm.sh:
#
#   sbatch --array=0-(M-1) render-part.sbatch PARTS_FOLDER VORTANE_RENDER_OPTIONS...
#
# Task K of M draws the K-th of M blocks of consecutive rows (--shard K/M) into
# PARTS_FOLDER/part-K.png. The options are passed on as separate words, never through a shell
# again, so a name with blanks or quotes in them reaches vortane-render unchanged.
#SBATCH --job-name=vortane-part
#SBATCH --output=vortane-part-%A_%a.log
#SBATCH --cpus-per-task=2
set -euo pipefail
render="${VORTANE_RENDER:-vortane-render}"
if ! command -v "$render" > /dev/null; then
    echo "$0: $render is not found on $(hostname): install it on every node or set VORTANE_RENDER" \
        "to its full path on a file system every node sees (sbatch passes the variable on)." >&2
    exit 2
fi
parts="$1"
shift
: "${SLURM_ARRAY_TASK_ID:?run this as a job array: sbatch --array=0-(M-1)}"
: "${SLURM_ARRAY_TASK_COUNT:?run this as a job array: sbatch --array=0-(M-1)}"
exec "$render" "$@" --quiet \
    --shard "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" \
    --image "$parts/part-$SLURM_ARRAY_TASK_ID.png"
