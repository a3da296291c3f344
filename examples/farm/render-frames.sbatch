#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# One share of a film's frames, as one task of a Slurm job array:
#
#   sbatch --array=0-(M-1) render-frames.sbatch VORTANE_RENDER_OPTIONS...
#
# e.g. sbatch --array=0-15 render-frames.sbatch --plane p \
#          --centre=-0.743643887037151,0.131825904205330 --half 1e-12 --limit 20000 \
#          --size 1920x1080 --frames 2400 --image /shared/film/f%05d.png
#
# Task K of M draws frames K, K+M, K+2M, ... (--shard K/M) under the names one run would use,
# and every task writes the same manifest beside them, so the folder ends as one run leaves
# it. --resume lets a task that Slurm runs again (a requeued job) keep the frames it finished.
# The frames' folder must be on a file system every node sees. Make the video afterwards from
# the frames (e.g. ffmpeg -framerate 30 -i /shared/film/f%05d.png film.mkv).
#SBATCH --job-name=vortane-frames
#SBATCH --output=vortane-frames-%A_%a.log
#SBATCH --cpus-per-task=2
set -euo pipefail
render="${VORTANE_RENDER:-vortane-render}"
if ! command -v "$render" > /dev/null; then
    echo "$0: $render is not found on $(hostname): install it on every node or set VORTANE_RENDER" \
        "to its full path on a file system every node sees (sbatch passes the variable on)." >&2
    exit 2
fi
: "${SLURM_ARRAY_TASK_ID:?run this as a job array: sbatch --array=0-(M-1)}"
: "${SLURM_ARRAY_TASK_COUNT:?run this as a job array: sbatch --array=0-(M-1)}"
exec "$render" "$@" --quiet --resume \
    --shard "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT"
