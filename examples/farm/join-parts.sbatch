#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The join after the array: stacks PARTS_FOLDER/part-*.png into OUT.png. vortane-render checks
# that the parts are of one picture and hold each row once, whatever their order.
#
#   sbatch --dependency=afterok:ARRAY_JOB_ID join-parts.sbatch PARTS_FOLDER OUT.png
#SBATCH --job-name=vortane-join
#SBATCH --output=vortane-join-%j.log
set -euo pipefail
render="${VORTANE_RENDER:-vortane-render}"
if ! command -v "$render" > /dev/null; then
    echo "$0: $render is not found on $(hostname): install it on every node or set VORTANE_RENDER" \
        "to its full path on a file system every node sees (sbatch passes the variable on)." >&2
    exit 2
fi
parts="$1"
out="$2"
exec "$render" --quiet --join "$out" "$parts"/part-*.png
