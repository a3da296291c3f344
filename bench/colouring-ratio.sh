#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The cost of a colouring against the palette's, one thread, as bench/README.md quotes it: the
# two one-thread benchmarks of vortane_colouring_bench run alternately, each in a process of its
# own pinned to one processor, N pairs, then the medians, the fastest runs and their ratios.
# Alternating and pinning keep a shared machine's drift out of the ratio, which is what the
# targets speak of.
#
#   bash bench/colouring-ratio.sh [Home1000|Deep10000] [Smooth|Distance] [pairs] [processor]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${VORTANE_COLOURING_BENCH:-$root/build/bench/vortane_colouring_bench}"
view="${1:-Home1000}"
colouring="${2:-Smooth}"
pairs="${3:-7}"
cpu="${4:-1}"
if [[ ! -x "$bench" ]]; then
    echo "no benchmark at $bench (build the target vortane_colouring_bench first)" >&2
    exit 1
fi
case "$view" in Home1000 | Deep10000) ;; *) echo "view: Home1000 or Deep10000" >&2; exit 2 ;; esac
case "$colouring" in Smooth | Distance) ;; *) echo "colouring: Smooth or Distance" >&2; exit 2 ;; esac
[[ "$pairs" =~ ^[1-9][0-9]?$ ]] || { echo "pairs: 1 to 99" >&2; exit 2; }
[[ "$cpu" =~ ^[0-9]{1,4}$ ]] || { echo "processor: a number" >&2; exit 2; }

# The wall time in milliseconds of one benchmark, alone in its process.
run() {
    taskset -c "$cpu" "$bench" --benchmark_filter="^$1\$" --benchmark_time_unit=ms 2>/dev/null |
        awk '$1 ~ /real_time$/ { print $2 }'
}

palette=()
other=()
for _ in $(seq "$pairs"); do
    palette+=("$(run "Palette/${view}OneThread/real_time")")
    other+=("$(run "WithSamples/${view}${colouring}OneThread/real_time")")
done
python3 - "$view" "$colouring" "${palette[*]}" "${other[*]}" <<'PY'
import statistics, sys
view, colouring, a, b = sys.argv[1], sys.argv[2], [float(x) for x in sys.argv[3].split()], [float(x) for x in sys.argv[4].split()]
print(f"{view}, one thread, {len(a)} alternated pairs (ms): palette {' '.join(f'{x:.0f}' for x in a)}")
print(f"{' ' * len(view)}                                    {colouring.lower()} {' '.join(f'{x:.0f}' for x in b)}")
print(f"medians {statistics.median(a):.0f} and {statistics.median(b):.0f} ms: {statistics.median(b) / statistics.median(a):.3f}x")
print(f"fastest {min(a):.0f} and {min(b):.0f} ms: {min(b) / min(a):.3f}x")
PY
