#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Whole-process timings of films and supersampled stills (see bench/README.md, "Films"):
#  1. a 640 x 480 film from the home view down to the deep view (half-width 1e-9, limit 5000)
#     with each output alone: counts, PNG frames, an .mp4, an .mkv, and PNG + .mp4 together;
#  2. the per-frame cost of a film of tiny frames (limit 1: nearly no escape steps), against one
#     process per still;
#  3. a 3840 x 2160 still of the home view at --supersample 1, 2, 4: time and peak memory.
#
#   bash bench/film.sh [path/to/vortane-render] [FRAMES]
#
# FRAMES (default 300) sets the length of the film of the first measurement.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
render="${1:-$root/build/cli/vortane-render}"
frames="${2:-300}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

deep=(--plane p --centre=-0.743643887037151,0.131825904205330 --half 1e-9 --limit 5000 --size 640x480
      --frames "$frames" --quiet)

# Seconds of wall time and peak resident memory (KiB) of one run.
measure() {
    local name="$1"; shift
    rm -rf "$work/out" && mkdir "$work/out"
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null
    read -r seconds kib <"$work/time"
    printf '%-34s %8.2f s  %8.1f frames/s  peak %7.1f MiB\n' "$name" "$seconds" \
        "$(echo "$frames / $seconds" | bc -l)" "$(echo "$kib / 1024" | bc -l)"
}

echo "## $frames-frame 640x480 film, home view to half-width 1e-9, limit 5000"
measure "counts only" "$render" "${deep[@]}" --counts "$work/out/c%04d"
measure "PNG frames" "$render" "${deep[@]}" --image "$work/out/f%04d.png"
measure "mp4 only" "$render" "${deep[@]}" --video "$work/out/film.mp4"
measure "mkv only" "$render" "${deep[@]}" --video "$work/out/film.mkv"
measure "PNG frames + mp4" "$render" "${deep[@]}" --image "$work/out/f%04d.png" --video "$work/out/film.mp4"

echo "## Per-frame cost: 16x12 frames at limit 1"
tiny=(--plane p --limit 1 --size 16x12 --quiet)
start=$(date +%s.%N)
"$render" "${tiny[@]}" --frames 1000 --image "$work/out/t%04d.png"
film=$(echo "$(date +%s.%N) - $start" | bc -l)
start=$(date +%s.%N)
for k in $(seq 1 100); do "$render" "${tiny[@]}" --half 0.5 --image "$work/out/s.png"; done
stills=$(echo "$(date +%s.%N) - $start" | bc -l)
printf 'film of 1000 frames: %.3f ms a frame; one process per still: %.3f ms a still\n' \
    "$(echo "$film" | bc -l)" "$(echo "$stills * 10" | bc -l)"

echo "## 3840x2160 still of the home view (limit 100)"
for k in 1 2 4; do
    rm -rf "$work/out" && mkdir "$work/out"
    /usr/bin/time -f "%e %M" -o "$work/time" "$render" --plane p --size 3840x2160 --supersample "$k" --quiet \
        --image "$work/out/poster.png"
    read -r seconds kib <"$work/time"
    printf -- '--supersample %-2s %8.2f s  peak %7.1f MiB\n' "$k" "$seconds" "$(echo "$kib / 1024" | bc -l)"
done
