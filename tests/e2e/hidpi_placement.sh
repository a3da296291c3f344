#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# At QT_SCALE_FACTOR=1.5 the fixed-size window (1524 x 1077 + menu bar screen pixels) is
# larger than the 1280 x 1024 screen: it is placed at the screen's top left, so that its top
# edge (title bar, menu bar) is on the screen, and the menu bar works.
# Usage: hidpi_placement.sh VORTANE WORKDIR
. "$(dirname "$0")/harness.sh"

explorer=$1 work=$2
export QT_SCALE_FACTOR=1.5
start_explorer "$explorer" "$work"
echo "window at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" -gt 1280 ] || fail "the window ($WIDTH wide) is not larger than the screen"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] || fail "the window's top left ($X, $Y) is off the screen"
[ "$X" -le 40 ] && [ "$Y" -le 40 ] || fail "the window ($X, $Y) is not at the screen's top left"

# The menu bar is on the screen and works: Alt puts the keyboard on it, Left wraps round to
# "Help", Down opens it on "Comments".
[ $((HEIGHT - CLIENT_HEIGHT * 3 / 2)) -gt 0 ] || fail "no menu bar above the client area"
xdotool windowfocus --sync "$WINDOW"
xdotool key alt
sleep 0.2
xdotool key Left Down Return
find_window '^Comments$' 20 >/dev/null || fail "Help > Comments did not open from the menu bar"
echo "PASS"
