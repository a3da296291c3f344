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
parts="$1"
out="$2"
exec "${VORTANE_RENDER:-vortane-render}" --quiet --join "$out" "$parts"/part-*.png
