#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The same poster with GNU Parallel over several hosts reached by ssh, without a scheduler:
#
#   bash parallel-poster.sh M HOSTS PARTS_FOLDER OUT.png VORTANE_RENDER_OPTIONS...
#
# e.g. bash parallel-poster.sh 32 node1,node2,node3 /shared/parts /shared/poster.png \
#          --plane z --param=-0.75,0.1 --limit 5000 --size 30720x17280
#
# HOSTS is GNU Parallel's --sshlogin list (":" is this machine); each host runs one part at a
# time and takes the next when it is done. PARTS_FOLDER must be shared by every host, and
# vortane-render must be on each host's PATH (or VORTANE_RENDER set to it on each). The join
# runs here, once every part has succeeded.
set -euo pipefail
if (( $# < 5 )); then
    echo "usage: $0 M HOSTS PARTS_FOLDER OUT.png VORTANE_RENDER_OPTIONS..." >&2
    exit 2
fi
count="$1"
hosts="$2"
parts="$3"
out="$4"
shift 4
if ! [[ "$count" =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: M must be a positive integer, got '$count'" >&2
    exit 2
fi
render="${VORTANE_RENDER:-vortane-render}"
mkdir -p "$parts"
# --quote: every word of the command is quoted for the shell that runs it (a remote one too),
# so options and names with blanks or shell characters arrive as they were given.
seq 0 $((count - 1)) | parallel --quote --halt now,fail=1 --jobs 1 --sshlogin "$hosts" \
    "$render" "$@" --quiet --shard "{}/$count" --image "$parts/part-{}.png"
"$render" --quiet --join "$out" "$parts"/part-*.png
