#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Long draws in the real window: with the P plane's limit at 100000, zooms at the cusp of the
# cardioid start draws of many seconds, and meanwhile the window
#   (a) paints its controls again within 0.2 s when it is unmapped and mapped,
#   (b) shows the close confirmation within 0.5 s of a press on "Exit",
#   (c) stops a draw when a second zoom press 0.3 s after the first supersedes it, and then
#       shows the final view exactly as vortane-render draws it,
#   (d) stops on Esc, marks the columns it did not compute, and draws the plane whole again on
#       "Start", equal to vortane-render,
# and "&Yes" to the close question ends it while a draw is running.
# Usage: background_render.sh VORTANE VORTANE_RENDER WORKDIR
. "$(dirname "$0")/harness.sh"

explorer=$1 render=$2 work=$3
start_explorer "$explorer" "$work"

CUSP_X=250 CUSP_Y=290
ZOOM_IN_X=206 ZOOM_IN_Y=560    # "1/10" under P-Scaling
ZOOM_OUT_X=251 ZOOM_OUT_Y=560  # "10" under P-Scaling
P_LIMIT_X=502 P_LIMIT_Y=300    # the P plane's limit slider

# The P plane's pixels as vortane-render draws the P line of Edit > Copy into $1.
render_copied_p_plane() {
    copy_commands
    grep -- '--plane p ' "$WORK/commands.txt" | sed "s| --image .*| --image $1|" >"$WORK/p-command.sh"
    PATH="$(dirname "$render"):$PATH" sh "$WORK/p-command.sh" || fail "vortane-render failed"
}

click_client "$START_BUTTON_X" "$START_BUTTON_Y" 1
wait_until_idle
# The P plane's limit to its top, 10^(40/8) = 100000, then five 1/10 zooms at the cusp: each
# press replaces the draw of the one before; the last one (half-width 1.5e-5, about a minute of
# processor time) outlasts (a) and (b) even on many cores.
click_client "$P_LIMIT_X" "$P_LIMIT_Y" 1
xdotool key End
click_client "$ZOOM_IN_X" "$ZOOM_IN_Y" 1
for i in 1 2 3 4 5; do
    click_client "$CUSP_X" "$CUSP_Y" 1
done
sleep 1

# (a) The controls below the planes, before and after an unmap and map.
screenshot "$WORK/before-unmap.png"
crop_client "$WORK/before-unmap.png" 0 460 "$CLIENT_WIDTH" 258 "$WORK/controls-before.png"
xdotool windowunmap --sync "$WINDOW"
xdotool windowmap --sync "$WINDOW"
sleep 0.2
screenshot "$WORK/after-map.png"
crop_client "$WORK/after-map.png" 0 460 "$CLIENT_WIDTH" 258 "$WORK/controls-after.png"
diff=$(differing_pixels "$WORK/controls-before.png" "$WORK/controls-after.png")
[ "$diff" = "0" ] || fail "(a) 0.2 s after the map $diff pixels of the controls are not painted again"
echo "(a) controls painted again within 0.2 s"

# (b) "Exit": the confirmation within 0.5 s; "&No" (Esc) keeps the window.
pressed=$(now_ms)
click_client "$EXIT_BUTTON_X" "$EXIT_BUTTON_Y" 1
while ! xdotool search --onlyvisible --name '^Confirm$' >/dev/null 2>&1; do
    [ $(($(now_ms) - pressed)) -le 500 ] || fail "(b) no confirmation within 0.5 s"
    sleep 0.02
done
echo "(b) confirmation after $(($(now_ms) - pressed)) ms (at most)"
xdotool key Escape
while xdotool search --onlyvisible --name '^Confirm$' >/dev/null 2>&1; do
    sleep 0.1
done
xdotool getwindowname "$WINDOW" | grep -q '^JULIA  SETS  (P plane [0-9]*%)$' ||
    fail "(b) the caption shows no draw in progress: $(xdotool getwindowname "$WINDOW")"

# (c) Two zoom-out presses 0.3 s apart: the first draw (half-width 1.5e-4) is replaced by the
# second (1.5e-3), whose picture must come long before the first could have ended.
click_client "$ZOOM_OUT_X" "$ZOOM_OUT_Y" 1
click_client "$CUSP_X" "$CUSP_Y" 1
sleep 0.3
click_client "$CUSP_X" "$CUSP_Y" 1
wait_until_idle
render_copied_p_plane "$WORK/final-c.png"
expect_client_equals "$WORK/final-c.png" $P_LEFT $P_TOP $P_WIDTH $P_HEIGHT c-final
echo "(c) the final view equals vortane-render"

# (d) A 1/10 zoom (half-width 1.5e-4: a draw of about 30 s of processor time, seconds even on
# many cores), Esc after 0.3 s: the right-most column, not computed yet, shows the gray stripes
# of an unfinished picture; "Start" draws it whole.
click_client "$ZOOM_IN_X" "$ZOOM_IN_Y" 1
click_client "$CUSP_X" "$CUSP_Y" 1
sleep 0.3
xdotool key Escape
wait_for_caption 'JULIA  SETS '
screenshot "$WORK/stopped.png"
stripes=$(convert "$WORK/stopped.png" -crop "1x4+$((CLIENT_X + 450))+$((CLIENT_Y + 436))" +repage -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | tr '\n' ' ')
# Rows 436 to 439 of column 450: gray where (x + y) is a multiple of 6, white elsewhere.
[ "$stripes" = "FFFFFF FFFFFF 808080 FFFFFF " ] || fail "(d) the stopped column shows $stripes, not the stripes"
click_client "$START_BUTTON_X" "$START_BUTTON_Y" 1
wait_until_idle
render_copied_p_plane "$WORK/final-d.png"
expect_client_equals "$WORK/final-d.png" $P_LEFT $P_TOP $P_WIDTH $P_HEIGHT d-final
echo "(d) after Esc and Start the plane equals vortane-render"

# Closing during a long draw: "&Yes" (Enter) ends the program.
click_client "$CUSP_X" "$CUSP_Y" 1
click_client "$CUSP_X" "$CUSP_Y" 1
sleep 0.5
click_client "$EXIT_BUTTON_X" "$EXIT_BUTTON_Y" 1
find_window '^Confirm$' 5 >/dev/null || fail "no confirmation"
answered=$(now_ms)
xdotool key Return
while kill -0 "$EXPLORER_PID" 2>/dev/null; do
    # Generous on a loaded machine; the time taken is printed.
    [ $(($(now_ms) - answered)) -le 3000 ] || fail "the program did not end after &Yes"
    sleep 0.02
done
wait "$EXPLORER_PID" || fail "the program ended with status $?"
echo "ended $(($(now_ms) - answered)) ms after &Yes (at most)"
EXPLORER_PID=
echo "PASS"
