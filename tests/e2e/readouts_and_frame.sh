#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The real program in a real X server: after zooming a plane in and back out to where it
# started, or after a long parameter and a return to (0, 0), every read-out cell on the
# screen is pixel for pixel as it was at Start; a marker drawn over the P plane's frame is
# gone after the next drawing of the plane.
# Usage: readouts_and_frame.sh VORTANE WORKDIR
. "$(dirname "$0")/harness.sh"

explorer=$1 work=$2
start_explorer "$explorer" "$work"

# The read-out cells (left top width height), each reaching past the widest value up to the
# next control: the P plane's centre and half-width, the Z plane's centre and half-width,
# and the parameter.
CELLS="p-centre p-half z-centre z-half param"
cell() {
    case $1 in
    p-centre) echo 56 496 136 50 ;;
    p-half) echo 298 505 152 34 ;;
    z-centre) echo 590 440 114 50 ;;
    z-half) echo 786 440 224 40 ;;
    param) echo 600 120 410 56 ;;
    esac
}
# The P plane with six pixels round it: the frame and the ends of the marker's reach.
AROUND_P="44 134 413 313"
# The radio buttons' marks: P-Scaling "1/2", "2", "1/10"; Z-Scaling "1/2", "2".
P_HALF="208 512" P_DOUBLE="252 512" P_TENTH="208 560"
Z_HALF="720 452" Z_DOUBLE="760 452"
P_CENTRE="250 290" Z_CENTRE="730 280"
SPIN_UP="290 42" SPIN_DOWN="290 62"

# Clicks a point given as "x y" `times` times with a button.
click_times() {
    point=$1 times=$2 button=$3
    i=0
    while [ "$i" -lt "$times" ]; do
        click_client $point "$button"
        i=$((i + 1))
    done
}

# Saves a rectangle of the current screen as NAME.png.
band() {
    crop_client "$WORK/screen.png" $1 $2 $3 $4 "$WORK/$5.png"
}

# Saves every read-out cell of the current screen as NAME-SUFFIX.png.
save_cells() {
    for name in $CELLS; do
        band $(cell "$name") "$name-$1"
    done
}

# Compares every read-out cell of the screen with the one saved at Start.
expect_cells_as_at_start() {
    screenshot "$WORK/screen.png"
    save_cells now
    for name in $CELLS; do
        diff=$(differing_pixels "$WORK/$name-now.png" "$WORK/$name-start.png")
        [ "$diff" = "0" ] || fail "$name $1: $diff pixels differ from Start (see $WORK)"
    done
}

click_client "$START_BUTTON_X" "$START_BUTTON_Y" 1
wait_until_idle
screenshot "$WORK/screen.png"
save_cells start
band $AROUND_P around-p-start

# The P plane: 14 halvings at its centre, down to 9.155E-5 through 0.0001831, and back.
click_client $P_HALF 1
click_times "$P_CENTRE" 14 1
wait_until_idle
screenshot "$WORK/screen.png"
band $(cell p-half) p-half-deep
[ "$(differing_pixels "$WORK/p-half-deep.png" "$WORK/p-half-start.png")" != "0" ] ||
    fail "the P read-outs did not change when zooming in"
click_client $P_DOUBLE 1
click_times "$P_CENTRE" 14 1
wait_until_idle
expect_cells_as_at_start "after zooming the P plane in and out"

# The Z plane: 13 halvings at its centre and back.
click_client $Z_HALF 1
click_times "$Z_CENTRE" 13 1
click_client $Z_DOUBLE 1
click_times "$Z_CENTRE" 13 1
wait_until_idle
expect_cells_as_at_start "after zooming the Z plane in and out"

# A parameter with long values near (0, 0) of a zoomed P plane, then the degree up and down,
# which returns the P plane to its home view and the parameter to (0, 0).
# (0, 0) is at (350, 290) in the home view and at the centre (250, 290) after a zoom.
click_client $P_TENTH 1
click_client 350 290 1
click_client $P_HALF 1
click_client 250 290 1
click_client 249 291 3
click_client $SPIN_UP 1
click_client $SPIN_DOWN 1
wait_until_idle
expect_cells_as_at_start "after a long parameter and the degree stepped up and down"

# Markers over the frame at the left edge and the top right corner, then one in the middle.
click_client 52 290 3
wait_until_idle
screenshot "$WORK/screen.png"
band $AROUND_P around-p-marked
[ "$(differing_pixels "$WORK/around-p-marked.png" "$WORK/around-p-start.png")" != "0" ] ||
    fail "the marker at the left edge did not reach over the frame"
click_client 448 142 3
click_client 350 290 3
wait_until_idle
screenshot "$WORK/screen.png"
band $AROUND_P around-p-now
# The plane inside the band is the same as at Start too: the parameter is (0, 0) again with
# the marker at its home place, and the view is the home view.
diff=$(differing_pixels "$WORK/around-p-now.png" "$WORK/around-p-start.png")
[ "$diff" = "0" ] || fail "the frame round the P plane: $diff pixels differ from Start (see $WORK)"
echo "PASS"
