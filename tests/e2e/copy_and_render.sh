#!/bin/sh
# Edit > "Copy" through the real window: after zooming both planes and picking a parameter,
# the clipboard holds the Julia picture and, as text, the two vortane-render command lines.
# Run as they are, they must draw the Z plane equal to the copied picture and to the window's
# Z plane, and the P plane equal to the window's P plane, pixel for pixel.
# Usage: copy_and_render.sh VORTANE VORTANE_RENDER WORKDIR
. "$(dirname "$0")/harness.sh"

explorer=$1 render=$2 work=$3
start_explorer "$explorer" "$work"

click_client "$START_BUTTON_X" "$START_BUTTON_Y" 1
# Three zooms of the P plane at pixels whose plane points need many digits, a parameter
# picked in the zoomed view (the marker stands on that pixel), then two zooms of the Z plane.
click_client 233 301 1
click_client 121 377 1
click_client 302 199 1
PARAM_X=287 PARAM_Y=263
click_client "$PARAM_X" "$PARAM_Y" 3
click_client 701 247 1
click_client 777 301 1
wait_until_idle

# Edit > Copy with the keyboard from the open File menu: the menu bar's first title sits at
# the left end of the bar above the client area; Right opens Edit, whose one item is Copy.
click_client 12 $((-(CLIENT_Y - Y) / 2)) 1
xdotool key Right Down Return

tenths=0
until xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx 'text/plain'; do
    tenths=$((tenths + 1))
    [ "$tenths" -le "$WAIT_TENTHS" ] || fail "no text on the clipboard"
    sleep 0.1
done
xclip -o -selection clipboard -t text/plain >"$WORK/commands.txt"
xclip -o -selection clipboard -t image/png >"$WORK/copied.png"
cat "$WORK/commands.txt"
[ "$(wc -l <"$WORK/commands.txt")" -eq 2 ] || fail "expected two command lines"
head -n 1 "$WORK/commands.txt" | grep -q -- '--plane z .*--image vortane-julia.png$' || fail "first line is not the Z plane"
tail -n 1 "$WORK/commands.txt" | grep -q -- '--plane p .*--image vortane-mandel.png$' || fail "second line is not the P plane"

# Run the pasted text as a shell would, with vortane-render found on the PATH.
mkdir -p "$WORK/run"
(cd "$WORK/run" && PATH="$(dirname "$render"):$PATH" sh "$WORK/commands.txt") || fail "the commands failed"

# The copied picture is the Z plane without its right-most column and bottom row.
convert "$WORK/run/vortane-julia.png" -crop 200x200+0+0 +repage "$WORK/julia-200.png"
diff=$(differing_pixels "$WORK/julia-200.png" "$WORK/copied.png")
[ "$diff" = "0" ] || fail "the copied picture differs from the command's Z plane in $diff pixels"
expect_client_equals "$WORK/run/vortane-julia.png" $Z_LEFT $Z_TOP $Z_WIDTH $Z_HEIGHT z-copied
expect_client_equals "$WORK/run/vortane-mandel.png" $P_LEFT $P_TOP $P_WIDTH $P_HEIGHT p-copied "$PARAM_X $PARAM_Y"
echo "PASS"
