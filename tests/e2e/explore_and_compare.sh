#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The real program in a real X server, explored with the mouse: a right press in the P plane
# picks the Julia parameter, a left press zooms the P plane, the spin button steps the
# degree. After each step both planes on the screen must equal vortane-render's pictures.
# Usage: explore_and_compare.sh VORTANE VORTANE_RENDER WORKDIR [SCREENSHOT.png]
. "$(dirname "$0")/harness.sh"

explorer=$1 render=$2 work=$3 shot=${4:-}
start_explorer "$explorer" "$work"

# Pixels whose plane points are exact in the home view (x = (col - 50) * 0.0075 - 2.25,
# y = (row - 440) * -0.01 - 1.5 with no rounding), so the renderer can be given them.
PARAM_X=325 PARAM_Y=215 PARAM="-0.1875,0.75"
# The spin edit's up button.
SPIN_UP_X=290 SPIN_UP_Y=42

# Start, and at once a right press: it waits until the first drawing is done.
click_client "$START_BUTTON_X" "$START_BUTTON_Y" 1
click_client "$PARAM_X" "$PARAM_Y" 3
wait_until_idle
"$render" --plane p --image "$WORK/p1.png"
"$render" --plane z --param="$PARAM" --image "$WORK/z1.png"
expect_client_equals "$WORK/p1.png" $P_LEFT $P_TOP $P_WIDTH $P_HEIGHT p-after-right "$PARAM_X $PARAM_Y"
expect_client_equals "$WORK/z1.png" $Z_LEFT $Z_TOP $Z_WIDTH $Z_HEIGHT z-after-right
if [ -n "$shot" ]; then
    convert "$WORK/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
fi

# A left press with the zoom choice "1/2" at the pixel of (-0.75, 0): the P plane shows
# centre (-0.75, 0) with half-width 0.75. The parameter's marker falls on the top border
# and is not drawn, so the whole plane compares.
click_client 250 290 1
wait_until_idle
"$render" --plane p --centre=-0.75,0 --half 0.75 --image "$WORK/p2.png"
expect_client_equals "$WORK/p2.png" $P_LEFT $P_TOP $P_WIDTH $P_HEIGHT p-after-zoom
expect_client_equals "$WORK/z1.png" $Z_LEFT $Z_TOP $Z_WIDTH $Z_HEIGHT z-after-zoom

# The degree's up button: degree 3, the P plane's home view, the parameter back to (0, 0).
click_client "$SPIN_UP_X" "$SPIN_UP_Y" 1
wait_until_idle
"$render" --plane p --degree 3 --image "$WORK/p3.png"
"$render" --plane z --degree 3 --image "$WORK/z3.png"
expect_client_equals "$WORK/p3.png" $P_LEFT $P_TOP $P_WIDTH $P_HEIGHT p-degree-3 "250 290"
expect_client_equals "$WORK/z3.png" $Z_LEFT $Z_TOP $Z_WIDTH $Z_HEIGHT z-degree-3
echo "PASS"
