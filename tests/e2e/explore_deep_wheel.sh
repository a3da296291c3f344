#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# vortane-explore in a real X server, zoomed by the wheel from a boundary view at the home
# half-width down past the 80-bit wall to 1e-40 and back out: the wheel turns over the pixel of
# the Misiurewicz point c = i, so every stop shows the boundary. After each stop the view on the
# screen must equal, pixel for pixel, vortane-render's picture of the line the window copies
# (x87 above the wall, proved below it).
# Usage: explore_deep_wheel.sh VORTANE_EXPLORE VORTANE_RENDER WORKDIR
. "$(dirname "$0")/harness.sh"
. "$(dirname "$0")/explore_harness.sh"

explorer=$1 render=$2 work=$3
start_explore_window "$explorer" "$work"

# A view of 257 x 257 pixels: with the centre (0, 1) and the half-width 1.5 the steps are
# 3/256, so the middle pixel shows c = i exactly in the 80-bit arithmetic too, and the wheel
# keeps it under the pointer at every depth.
xdotool windowsize "$WINDOW" 600 420
sleep 0.5
wait_for_view
for attempt in 1 2 3; do
    [ "$VIEW_W" = 257 ] && [ "$VIEW_H" = 257 ] && break
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    xdotool windowsize "$WINDOW" $((WIDTH + 257 - VIEW_W)) $((HEIGHT + 257 - VIEW_H))
    sleep 0.5
    wait_for_view
done
[ "$VIEW_W" = 257 ] && [ "$VIEW_H" = 257 ] || fail "the view is ${VIEW_W}x${VIEW_H}, not 257x257"

click_view 5 5
type_view 0 1 1.5 1500
click_view 5 5
expect_view start
grep -q -- '--centre=0,1 --half=1.5 --limit 1500 ' "$work/line.txt" || fail "start: the line is $(cat "$work/line.txt")"

# Notches over the middle pixel: n notches make the half-width 1.5 * 0.8^n.
wheel() {
    xdotool mousemove $((VIEW_X + 128)) $((VIEW_Y + 128)) click --repeat "$2" --delay 15 "$1"
}
# Stops at about 1e-5 (54 notches), 1e-20 (208) and 1e-40 (414), then out again.
wheel 4 54
expect_view at-1e-5
grep -q -- '--arithmetic' "$work/line.txt" && fail "at-1e-5: not x87: $(cat "$work/line.txt")"
wheel 4 154
expect_view at-1e-20
grep -q -- '--half=[0-9.]*e-20 .*--arithmetic proved' "$work/line.txt" || fail "at-1e-20: $(cat "$work/line.txt")"
wheel 4 206
expect_view at-1e-40
grep -q -- '--half=[0-9.]*e-40 .*--arithmetic proved' "$work/line.txt" || fail "at-1e-40: $(cat "$work/line.txt")"
# A picture, not one colour.
colours=$(convert "$work/at-1e-40-screen.png" -format '%k' info:)
[ "$colours" -gt 2 ] || fail "at-1e-40: the view has $colours colours"
wheel 5 414
expect_view back-out
grep -q -- '--arithmetic' "$work/line.txt" && fail "back-out: not x87: $(cat "$work/line.txt")"
echo "PASS"
