#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# How close the progress line's estimate of the time left comes to the time truly left (see
# bench/README.md, "Estimates"): each render runs once with --progress, every drawing of the
# line is kept with the time it was drawn, and at every tenth of the work the estimate shown
# is set against the wall time that then truly remained.
#
#   bash bench/estimates.sh [path/to/vortane-render] [poster side]
#
# The renders: the 40-frame 640 x 480 film of bench/film.sh (home view down to half-width
# 1e-9, limit 5000), the same film with its limit rising to 20000, and a square poster of the
# home view at limit 256 (default side 20000), antialiased at K = 2.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
render="${1:-$root/build/cli/vortane-render}"
side="${2:-20000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs the command with --progress; prints, at every tenth of the work, the estimate shown
# against the time truly left.
check() {
    local name="$1"; shift
    local start end
    start=$(date +%s.%N)
    "$@" --progress 2> "$work/progress"
    end=$(date +%s.%N)
    echo "### $name: $(echo "$end - $start" | bc -l | xargs printf '%.1f') s"
    echo "| done | elapsed | estimate | truly left | estimate / truly |"
    echo "|---:|---:|---:|---:|---:|"
    tr '\r' '\n' < "$work/progress" | awk -v total="$(echo "$end - $start" | bc -l)" '
        function seconds(text,   w) {
            split(text, w, " ")
            return w[2] == "min" ? w[1] * 60 + w[3] : w[1] + 0
        }
        {
            n = split($0, parts, ", ")
            elapsed = ""; left = ""; share = -1
            for (i = 1; i <= n; ++i) {
                if (parts[i] ~ / elapsed$/) { elapsed = seconds(parts[i]) }
                if (parts[i] ~ /^about .* left *$/) { sub(/^about /, "", parts[i]); left = seconds(parts[i]) }
                if (match(parts[i], /[0-9]+% of/)) { share = substr(parts[i], RSTART, RLENGTH - 4) + 0 }
            }
            if (elapsed == "" || left == "" || share < 0 || int(share / 10) <= last) { next }
            last = int(share / 10)
            truly = total - elapsed
            printf "| %d%% | %.1f s | %.1f s | %.1f s | %.2f |\n", share, elapsed, left, truly, (truly > 0 ? left / truly : 0)
        }' last=-1
    echo
}

film=(--plane p --centre=-0.743643887037151,0.131825904205330 --half 1e-9 --limit 5000 --size 640x480 --frames 40)
check "40-frame film" "$render" "${film[@]}" --counts "$work/c%04d"
check "40-frame film, limit rising to 20000" "$render" "${film[@]}" --limit-to 20000 --counts "$work/c%04d"
check "${side}x${side} poster at K = 2" "$render" --plane p --limit 256 --size "${side}x${side}" --supersample 2 \
    --image "$work/poster.png"
