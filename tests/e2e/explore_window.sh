#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# vortane-explore in a real X server, used with the mouse and the keyboard: the wheel, a
# drag, a box drawn with the right button, a view typed into the fields, a resize, the log
# bands. After each, the view on the screen must equal, pixel for pixel, vortane-render's
# picture of the command line the window copies (the fields' view at the view's size).
# Usage: explore_window.sh VORTANE_EXPLORE VORTANE_RENDER WORKDIR [SCREENSHOT.png]
. "$(dirname "$0")/harness.sh"
. "$(dirname "$0")/explore_harness.sh"

explorer=$1 render=$2 work=$3 shot=${4:-}
start_explore_window "$explorer" "$work"
# A small window keeps every picture cheap (the view is a few hundred pixels a side).
xdotool windowsize "$WINDOW" 700 680

wait_for_view
click_view 5 5
expect_view home

# Wheel: two notches in over a point off the centre.
xdotool mousemove $((VIEW_X + 120)) $((VIEW_Y + 90)) click 4 click 4
expect_view wheel

# Drag with the left button.
xdotool mousemove $((VIEW_X + 150)) $((VIEW_Y + 150)) mousedown 1 \
    mousemove $((VIEW_X + 170)) $((VIEW_Y + 160)) mousemove $((VIEW_X + 210)) $((VIEW_Y + 190)) mouseup 1
expect_view drag

# A box drawn with the right button.
xdotool mousemove $((VIEW_X + 60)) $((VIEW_Y + 80)) mousedown 3 \
    mousemove $((VIEW_X + 120)) $((VIEW_Y + 120)) mousemove $((VIEW_X + 180)) $((VIEW_Y + 170)) mouseup 3
expect_view box

# A view typed into the fields (Alt with the labels' letters), Enter applies them.
type_view -0.743643887037151 0.13182590420533 2e-6 400
click_view 5 5
expect_view typed
grep -q -- '--centre=-0.743643887037151,0.13182590420533 --half=2e-06 --limit 400 ' "$work/line.txt" ||
    grep -q -- '--centre=-0.743643887037151,0.13182590420533 --half=2e-6 --limit 400 ' "$work/line.txt" ||
    fail "typed: the line is $(cat "$work/line.txt")"

# Back through the history with Alt+Left: the box's view again.
xdotool key alt+Left
cp "$work/box-expected.png" "$work/back-wanted.png"
expect_view back
cmp -s "$work/back-expected.png" "$work/back-wanted.png" || fail "back: not the box's view"

# A resize: the view follows the window, the centre and half-width stay.
xdotool windowsize "$WINDOW" 820 700
sleep 0.5
click_view 5 5
expect_view resized
[ "$VIEW_W" -gt 400 ] || fail "resized: the view is ${VIEW_W} wide"

if [ -n "$shot" ]; then
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
fi

# Log bands chosen with the keyboard (Alt+U, then the next entry): the copied line names the
# colouring and vortane-render draws the same log-coloured view.
xdotool key alt+u Down
click_view 5 5
expect_view log
grep -q -- ' --colouring log$' "$work/line.txt" || fail "log: the line is $(cat "$work/line.txt")"
echo "PASS"
