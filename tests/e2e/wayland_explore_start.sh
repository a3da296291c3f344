#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# vortane-explore on a Wayland-only session: a headless Weston compositor, no X display, Qt's
# wayland platform. The window must map and finish its first picture (its title names the
# view's size and no draw in progress), and the compositor's screenshot of the view must equal,
# pixel for pixel, the view the same program shows at first start in Xvfb.
# Usage: wayland_explore_start.sh VORTANE_EXPLORE WORKDIR
. "$(dirname "$0")/harness.sh"
. "$(dirname "$0")/wayland.sh"
. "$(dirname "$0")/explore_harness.sh"

explorer=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

# The reference: the first view in a private X server (no window manager, so the window's
# geometry is its client area, and the view fills it from the top-left corner).
start_explore_window "$explorer" "$work/x11"
wait_for_view
size=${VIEW_W}x${VIEW_H}
view_w=$VIEW_W view_h=$VIEW_H
client_w=$WIDTH client_h=$HEIGHT
screenshot "$WORK/screen.png"
convert "$WORK/screen.png" -crop "${view_w}x${view_h}+$VIEW_X+$VIEW_Y" +repage "$work/reference.png"
stop_all
XVFB_PID='' EXPLORER_PID=''
unset DISPLAY
# A first start on Wayland too: nothing remembered from the X server's run.
mkdir -p "$work/wayland-home"
export HOME="$work/wayland-home"

start_weston "$work/wayland"
start_on_wayland "$explorer"
tenths=0
until grep -q "xdg_toplevel@[0-9]*\.set_title(\"Vortane Explore - P plane $size\")" "$WL/explorer.log"; do
    kill -0 "$EXPLORER_PID" 2>/dev/null || fail "the explorer ended: $(grep -v '^\[' "$WL/explorer.log" | tail -n 20)"
    tenths=$((tenths + 1))
    [ "$tenths" -le "$WAIT_TENTHS" ] || fail "no finished view of $size: $(grep -o 'set_title([^)]*)' "$WL/explorer.log" | tail -n 3)"
    sleep 0.1
done
expect_wayland_client_equals "$work/reference.png" "$client_w" "$client_h" "$view_w" "$view_h"
kill -0 "$EXPLORER_PID" 2>/dev/null || fail "the explorer ended"
echo "vortane-explore mapped on Wayland (box $BOX); its $size view equals Xvfb's pixel for pixel"
