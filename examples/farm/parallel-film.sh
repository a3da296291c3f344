#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# A film's frames shared out with GNU Parallel over several hosts reached by ssh:
#
#   bash parallel-film.sh M HOSTS VORTANE_RENDER_OPTIONS...
#
# e.g. bash parallel-film.sh 12 node1,node2,node3 --plane p \
#          --centre=-0.743643887037151,0.131825904205330 --half 1e-12 --limit 20000 \
#          --size 1920x1080 --frames 2400 --image /shared/film/f%05d.png
#
# Run K of M draws frames K, K+M, K+2M, ... (--shard K/M); all of them write the same
# manifest, so the folder ends as one run leaves it. The folder must be shared by every host
# and vortane-render be on each host's PATH (or VORTANE_RENDER set to it on each). Run it
# again after a failure: --resume keeps every frame already finished.
set -euo pipefail
if (( $# < 3 )); then
    echo "usage: $0 M HOSTS VORTANE_RENDER_OPTIONS..." >&2
    exit 2
fi
count="$1"
hosts="$2"
shift 2
if ! [[ "$count" =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: M must be a positive integer, got '$count'" >&2
    exit 2
fi
render="${VORTANE_RENDER:-vortane-render}"
# --quote: every word of the command is quoted for the shell that runs it (a remote one too).
seq 0 $((count - 1)) | parallel --quote --halt now,fail=1 --jobs 1 --sshlogin "$hosts" \
    "$render" "$@" --quiet --resume --shard "{}/$count"
