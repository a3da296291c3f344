#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The icons the windows give the window manager (_NET_WM_ICON, read from outside the program):
# vortane-explore shows the package's icon, the menu entry's picture at 128 x 128 pixels; the
# explorer vortane keeps its own 32 x 32 window icon.
# Usage: window_icons.sh VORTANE VORTANE_EXPLORE WORKDIR
. "$(dirname "$0")/harness.sh"
. "$(dirname "$0")/explore_harness.sh"

vortane=$1 explore=$2 work=$3

# Prints the width and height of the first icon of window $1 ("W H"), or nothing.
icon_size() {
    xprop -id "$1" -notype -f _NET_WM_ICON 32c ' $0 $1\n' _NET_WM_ICON 2>/dev/null | sed -n 's/^_NET_WM_ICON \([0-9]*\) \([0-9]*\)$/\1 \2/p'
}

start_explore_window "$explore" "$work/explore"
[ "$(icon_size "$WINDOW")" = "128 128" ] || fail "vortane-explore's icon: '$(icon_size "$WINDOW")'"
stop_all
EXPLORER_PID='' XVFB_PID=''

start_explorer "$vortane" "$work/vortane"
[ "$(icon_size "$WINDOW")" = "32 32" ] || fail "vortane's icon: '$(icon_size "$WINDOW")'"
echo "window icons: vortane-explore 128 x 128, vortane 32 x 32"
