#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Time and peak memory of posters against their side length (see bench/README.md, "Posters").
#
#   bash bench/poster.sh [path/to/vortane-render] [results.md] [largest side] [supersampled sides]
#
# With VORTANE_RENDER_BEFORE set to an older build of vortane-render, the 8192 x 8192 poster is
# first timed side by side with it (hyperfine, alternating runs) and both files are compared.
# Then each side from 8192 up to the largest (default 32768) is run once under GNU time for its
# wall time and peak resident memory, and the widest picture, 65535 columns, is measured on a
# part of 1024 rows: memory holds at most three bands whatever the height, so the part's peak is
# the whole picture's. Last, antialiased prints at K = 2 (default sides "20000 30000"; "" for
# none) are run once each the same way: their bands hold 64 sub-pixel rows, so the peak grows
# with the width only.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
render="${1:-$root/build/cli/vortane-render}"
results="${2:-$PWD/poster-results.md}"
largest="${3:-32768}"
supersampled="${4-20000 30000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The default P plane at limit 256: boundary detail in every band, a few seconds per 8192 rows.
view="--plane p --limit 256 --quiet"

: > "$results"
if [[ -n "${VORTANE_RENDER_BEFORE:-}" ]]; then
    echo "## 8192 x 8192, before and after" | tee -a "$results"
    hyperfine -N --style basic --runs 3 --export-markdown "$work/side.md" \
        -n before "$VORTANE_RENDER_BEFORE $view --size 8192x8192 --image $work/before.png" \
        -n after "$render $view --size 8192x8192 --image $work/after.png"
    cmp "$work/before.png" "$work/after.png" || { echo "the posters differ" >&2; exit 1; }
    cat "$work/side.md" >> "$results"
    for which in before after; do
        binary="$render"
        [[ $which == before ]] && binary="$VORTANE_RENDER_BEFORE"
        /usr/bin/time -f "$which: %e s, peak %M KiB" -a -o "$results" \
            $binary $view --size 8192x8192 --image "$work/$which.png"
    done
    echo >> "$results"
fi

echo "## Side length (one run each)" | tee -a "$results"
side=8192
while (( side <= largest )); do
    /usr/bin/time -f "${side}x${side}: %e s, peak %M KiB" -a -o "$results" \
        "$render" $view --size "${side}x${side}" --image "$work/poster.png"
    echo "  file $(stat -c %s "$work/poster.png") bytes" >> "$results"
    rm -f "$work/poster.png"
    side=$(( side * 2 ))
done
/usr/bin/time -f "65535x65535, rows 0:1023: %e s, peak %M KiB" -a -o "$results" \
    "$render" $view --size 65535x65535 --rows 0:1023 --image "$work/part.png"
if [[ -n "$supersampled" ]]; then
    echo "## Supersampled, K = 2 (one run each)" | tee -a "$results"
    for side in $supersampled; do
        /usr/bin/time -f "${side}x${side} K=2: %e s, peak %M KiB" -a -o "$results" \
            "$render" $view --size "${side}x${side}" --supersample 2 --image "$work/print.png"
        echo "  file $(stat -c %s "$work/print.png") bytes" >> "$results"
        rm -f "$work/print.png"
    done
fi
cat "$results"
