#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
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

copy_commands
cat "$WORK/commands.txt"
echo
# Two lines and no newline after the second, so a paste runs nothing by itself; output names
# stamped with the time of the copy, one stamp for both.
[ "$(tail -c 1 "$WORK/commands.txt" | od -An -c | tr -d ' ')" != '\n' ] || fail "the text ends in a newline"
[ "$(awk 'END { print NR }' "$WORK/commands.txt")" -eq 2 ] || fail "expected two command lines"
head -n 1 "$WORK/commands.txt" | grep -Eq -- '--plane z .*--image vortane-julia-[0-9]{8}-[0-9]{6}\.png$' ||
    fail "first line is not the Z plane"
tail -n 1 "$WORK/commands.txt" | grep -Eq -- '--plane p .*--image vortane-mandel-[0-9]{8}-[0-9]{6}\.png$' ||
    fail "second line is not the P plane"
JULIA=$(copied_image_name z)
MANDEL=$(copied_image_name p)
[ "${JULIA#vortane-julia-}" = "${MANDEL#vortane-mandel-}" ] || fail "the two names carry different stamps"

# Run the pasted text as a shell would, with vortane-render found on the PATH.
mkdir -p "$WORK/run"
(cd "$WORK/run" && PATH="$(dirname "$render"):$PATH" sh "$WORK/commands.txt") || fail "the commands failed"
# A paste followed by a typed option: it joins the last line, the P plane's.
mkdir -p "$WORK/typed"
(cd "$WORK/typed" && { cat "$WORK/commands.txt"; echo " --size 802x602"; } |
    PATH="$(dirname "$render"):$PATH" sh) || fail "the commands with a typed option failed"
[ "$(identify -format '%wx%h' "$WORK/typed/$MANDEL")" = "802x602" ] || fail "the typed option did not join the last line"
[ "$(identify -format '%wx%h' "$WORK/typed/$JULIA")" = "201x201" ] || fail "the typed option reached the first line"

# The copied picture is the Z plane without its right-most column and bottom row.
convert "$WORK/run/$JULIA" -crop 200x200+0+0 +repage "$WORK/julia-200.png"
diff=$(differing_pixels "$WORK/julia-200.png" "$WORK/copied.png")
[ "$diff" = "0" ] || fail "the copied picture differs from the command's Z plane in $diff pixels"
expect_client_equals "$WORK/run/$JULIA" $Z_LEFT $Z_TOP $Z_WIDTH $Z_HEIGHT z-copied
expect_client_equals "$WORK/run/$MANDEL" $P_LEFT $P_TOP $P_WIDTH $P_HEIGHT p-copied "$PARAM_X $PARAM_Y"
echo "PASS"
