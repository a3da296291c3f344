#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Times the headless renderer with the reference and the fast engine on the planes of the
# benchmark table (see bench/README.md). Each plane is a separate hyperfine comparison, so the
# summary line "fast ran N times faster than reference" is the end-to-end speedup, process
# start, image colouring and file writing included.
#
#   bash bench/hyperfine.sh [path/to/vortane-render] [results.md]
#
# With VORTANE_RENDER_BEFORE set to an older build of vortane-render, it first compares the
# start-up of the two side by side: a limit-1 render of the P plane, where nearly all the time
# is process start and set-up, with a check that both write the same counts.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
render="${1:-$root/build/cli/vortane-render}"
results="${2:-$PWD/hyperfine-results.md}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [[ ! -x "$render" ]]; then
    echo "no executable renderer at $render (build first: bash scripts/build.sh)" >&2
    exit 1
fi

# name | runs | renderer arguments. The reference takes about 20 s on the default plane at
# 100000, so the heavy planes run three times each.
planes=(
    "DefaultP-100|10|--plane p --limit 100"
    "DefaultP-10000|3|--plane p --limit 10000"
    "DefaultP-100000|3|--plane p --limit 100000"
    "Degree6P-10000|3|--plane p --degree 6 --limit 10000"
    "DeepP-10000|3|--plane p --centre -0.743643887037151,0.131825904205330 --half 1e-9 --limit 10000"
    "ZInside-10000|3|--plane z --param -0.123,0.745 --limit 10000"
    "ZOutside-10000|3|--plane z --param 0.3,0.5 --limit 10000"
)

: > "$results"
if [[ -n "${VORTANE_RENDER_BEFORE:-}" ]]; then
    echo "## Start-up: limit-1 P plane" | tee -a "$results"
    hyperfine -N --style basic --warmup 10 --runs 200 --export-markdown "$work/startup.md" \
        -n before "$VORTANE_RENDER_BEFORE --plane p --limit 1 --counts $work/before.counts" \
        -n after "$render --plane p --limit 1 --counts $work/after.counts"
    cmp -s "$work/before.counts" "$work/after.counts" || { echo "start-up counts differ" >&2; exit 1; }
    cat "$work/startup.md" >> "$results"
    echo >> "$results"
fi
for entry in "${planes[@]}"; do
    IFS='|' read -r name runs args <<< "$entry"
    echo "## $name" | tee -a "$results"
    hyperfine --style basic --runs "$runs" --export-markdown "$work/$name.md" \
        -n reference "$render $args --engine reference --counts $work/reference.counts" \
        -n fast "$render $args --engine fast --counts $work/fast.counts"
    cmp -s "$work/reference.counts" "$work/fast.counts" || { echo "counts differ on $name" >&2; exit 1; }
    cat "$work/$name.md" >> "$results"
    echo >> "$results"
done
echo "results written to $results"
