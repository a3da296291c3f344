#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The explorer on a Wayland-only session: a headless Weston compositor, no X display, Qt's
# wayland platform. The window must map: the protocol log shows the compositor telling the
# program that its surface entered an output, and the compositor's own screenshot of the
# window's client area equals, pixel for pixel, the client area that the same program shows
# in Xvfb. The program must still be running afterwards.
# Usage: wayland_start.sh VORTANE WORKDIR
. "$(dirname "$0")/harness.sh"
. "$(dirname "$0")/wayland.sh"

explorer=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

# The reference: the client area in a private X server, before Start.
start_explorer "$explorer" "$work/x11"
screenshot "$WORK/screen.png"
crop_client "$WORK/screen.png" 0 0 "$CLIENT_WIDTH" "$CLIENT_HEIGHT" "$work/reference.png"
stop_all
XVFB_PID='' EXPLORER_PID=''
unset DISPLAY

start_weston "$work/wayland"
start_on_wayland "$explorer"
grep -q 'xdg_toplevel@[0-9]*\.set_title("JULIA  SETS ")' "$WL/explorer.log" ||
    fail "no top-level window titled 'JULIA  SETS '"
expect_wayland_client_equals "$work/reference.png" "$CLIENT_WIDTH" "$CLIENT_HEIGHT" "$CLIENT_WIDTH" "$CLIENT_HEIGHT"
kill -0 "$EXPLORER_PID" 2>/dev/null || fail "the explorer ended"
echo "window mapped on Wayland (box $BOX); client area equals Xvfb's pixel for pixel"
