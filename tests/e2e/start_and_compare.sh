#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The real program in a real X server: press "Start", then compare both planes on the
# screen with vortane-render's pictures of the same state; close with the confirmation.
# Usage: start_and_compare.sh VORTANE VORTANE_RENDER WORKDIR [SCREENSHOT.png]
. "$(dirname "$0")/harness.sh"

explorer=$1 render=$2 work=$3 shot=${4:-}
start_explorer "$explorer" "$work"

# Before the first Start: white planes in sunken frames.
screenshot "$WORK/before.png"
pixel() {
    convert "$WORK/before.png" -format "%[hex:u.p{$((CLIENT_X + $1)),$((CLIENT_Y + $2))}]" info:
}
[ "$(pixel 451 139)" = "FFFFFF" ] || fail "(451, 139) is $(pixel 451 139)"
[ "$(pixel 831 179)" = "FFFFFF" ] || fail "(831, 179) is $(pixel 831 179)"
[ "$(pixel 49 441)" = "808080" ] || fail "(49, 441) is $(pixel 49 441)"
[ "$(pixel 629 381)" = "808080" ] || fail "(629, 381) is $(pixel 629 381)"
[ "$(pixel 250 290)" = "FFFFFF" ] || fail "the P plane is not white before Start"

click_client "$START_BUTTON_X" "$START_BUTTON_Y" 1
wait_until_idle

"$render" --plane p --image "$WORK/p.png"
"$render" --plane z --image "$WORK/z.png"
expect_client_equals "$WORK/p.png" $P_LEFT $P_TOP $P_WIDTH $P_HEIGHT p-plane "350 290"
expect_client_equals "$WORK/z.png" $Z_LEFT $Z_TOP $Z_WIDTH $Z_HEIGHT z-plane

if [ -n "$shot" ]; then
    convert "$WORK/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
fi

# "&Yes" ends the program with exit status 0.
click_client "$EXIT_BUTTON_X" "$EXIT_BUTTON_Y" 1
box=$(find_window '^Confirm$' 60) || fail "no confirmation"
xdotool key Return
status=0
wait "$EXPLORER_PID" || status=$?
EXPLORER_PID=
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS"
