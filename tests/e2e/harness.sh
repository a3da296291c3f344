# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Shared steps of the end-to-end tests: a private X server, the explorer in it, clicks,
# screenshots taken from outside the program, and pixel comparisons with vortane-render.
# Sourced by the test scripts; needs Xvfb, xdotool and ImageMagick.

set -eu

# Positions in the window's client area (the layout's pixels).
START_BUTTON_X=622
START_BUTTON_Y=648
EXIT_BUTTON_X=886
EXIT_BUTTON_Y=648
CLIENT_WIDTH=1016
CLIENT_HEIGHT=718
P_LEFT=50
P_TOP=140
P_WIDTH=401
P_HEIGHT=301
Z_LEFT=630
Z_TOP=180
Z_WIDTH=201
Z_HEIGHT=201
MARKER_RADIUS=5
# How long to wait for the window or for a picture, in tenths of a second.
WAIT_TENTHS=600

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Prints the first visible window whose name matches the pattern $1, waiting up to $2 seconds
# (less when process $3, if given, ends first: its window will not come).
# A search fails with an X error when a short-lived window (a menu, a tooltip) goes away while
# it is being looked at; such a search is simply repeated.
find_window() {
    deadline=$(($(date +%s) + $2))
    while :; do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        [ -z "${3:-}" ] || kill -0 "$3" 2>/dev/null || return 1
        sleep 0.1
    done
}

# One line on the private X server, for a failure's message: whether it runs, whether its
# socket is there, and the end of its log.
x_server_state() {
    if kill -0 "${XVFB_PID:-0}" 2>/dev/null; then state="Xvfb $XVFB_PID runs"; else state="Xvfb ${XVFB_PID:-?} is gone"; fi
    if [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ]; then state="$state, socket of $DISPLAY there"; else state="$state, no socket of $DISPLAY"; fi
    echo "$state; its log: $(tail -n 5 "$WORK/xvfb.log" 2>/dev/null | tr '\n' ' ')"
}

# Starts Xvfb under $2 and program $1 in it, and waits for its window named by pattern $3;
# sets WINDOW. A program that cannot connect to the server it was just given (seen now and
# then on a loaded machine, with the server's socket gone) is started once more on a new
# server, and the retry is said on standard error with the first server's state.
start_program_window() {
    for attempt in 1 2; do
        start_display "$2"
        "$1" >"$WORK/explorer.log" 2>&1 &
        EXPLORER_PID=$!
        if WINDOW=$(find_window "$3" 60 "$EXPLORER_PID"); then
            return 0
        fi
        if [ "$attempt" = 1 ] && grep -q 'could not connect to display' "$WORK/explorer.log"; then
            echo "note: $(basename "$1") could not connect to $DISPLAY ($(x_server_state)); starting both again" >&2
            stop_all
            XVFB_PID='' EXPLORER_PID=''
            continue
        fi
        fail "the window did not appear: $(cat "$WORK/explorer.log") ($(x_server_state))"
    done
}

# Starts Xvfb on a free display with a private runtime and home folder under the work folder
# $1 (emptied first); sets WORK and DISPLAY.
start_display() {
    WORK=$1
    rm -rf "$WORK"
    mkdir -p "$WORK/runtime"
    chmod 700 "$WORK/runtime"
    export XDG_RUNTIME_DIR="$WORK/runtime"
    # A home folder of the test's own: what the program writes there can be checked.
    mkdir -p "$WORK/home"
    export HOME="$WORK/home"
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
    : >"$WORK/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    trap stop_all EXIT
    tenths=0
    while [ ! -s "$WORK/display" ]; do
        tenths=$((tenths + 1))
        [ "$tenths" -le "$WAIT_TENTHS" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$WORK/display")"
    unset QT_QPA_PLATFORM
}

# Starts Xvfb on a free display and the explorer in it; sets DISPLAY, WINDOW and the client
# area's screen position CLIENT_X, CLIENT_Y.
start_explorer() {
    explorer=$1
    start_program_window "$explorer" "$2" '^JULIA  SETS $'
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    # The menu bar sits above the client area; the client area is the bottom 1016 x 718.
    CLIENT_X=$X
    CLIENT_Y=$((Y + HEIGHT - CLIENT_HEIGHT))
    # At a scale factor other than 1 the window has more screen pixels than layout pixels.
    [ -n "${QT_SCALE_FACTOR:-}" ] || [ "$WIDTH" -eq "$CLIENT_WIDTH" ] || fail "window width $WIDTH"
}

stop_all() {
    [ -z "${EXPLORER_PID:-}" ] || stop_process "$EXPLORER_PID"
    [ -z "${XVFB_PID:-}" ] || stop_process "$XVFB_PID"
}

# Ends a process and waits until it is gone (at most 10 s, then SIGKILL). An X server that is
# still shutting down removes its socket and lock files on its way out; a server started
# meanwhile on the same display number would lose its socket, and its client could not connect.
stop_process() {
    kill "$1" 2>/dev/null || return 0
    tenths=0
    # A child that has ended stays a zombie until it is waited for: that counts as gone.
    while kill -0 "$1" 2>/dev/null && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null &&
        [ "$tenths" -lt 100 ]; do
        tenths=$((tenths + 1))
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Clicks at a client position with a button (1 left, 2 middle, 3 right).
click_client() {
    # XTEST delivers the motion and the button in order, so no wait in between is needed.
    xdotool mousemove $((CLIENT_X + $1)) $((CLIENT_Y + $2)) click "$3"
}

# Prints the milliseconds since the epoch.
now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Waits until every earlier input has been handled: asks to close (the "Confirm" box opens
# once the explorer has handled the input before) and answers "&No" with Esc; then waits
# until the caption shows no drawing in progress (draws longer than a second show it).
# The box is visible a moment before it has the keyboard: an Esc in that moment would go to
# the window behind it (where it stops the drawing) and leave the box open. So the Esc waits
# until the box has the focus, which the program gives it (at most five seconds, then it is
# sent anyway).
wait_until_idle() {
    click_client "$EXIT_BUTTON_X" "$EXIT_BUTTON_Y" 1
    box=$(find_window '^Confirm$' 120) ||
        fail "the confirmation did not appear"
    tenths=0
    until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] || [ "$tenths" -ge 50 ]; do
        tenths=$((tenths + 1))
        sleep 0.1
    done
    xdotool key Escape
    tenths=0
    while xdotool search --onlyvisible --name '^Confirm$' >/dev/null 2>&1; do
        tenths=$((tenths + 1))
        [ "$tenths" -le "$WAIT_TENTHS" ] || fail "the confirmation did not close"
        sleep 0.1
    done
    wait_for_caption 'JULIA  SETS '
}

# Waits until the window's caption is exactly $1.
wait_for_caption() {
    tenths=0
    until [ "$(xdotool getwindowname "$WINDOW" 2>/dev/null)" = "$1" ]; do
        tenths=$((tenths + 1))
        [ "$tenths" -le "$WAIT_TENTHS" ] || fail "the caption stayed $(xdotool getwindowname "$WINDOW")"
        sleep 0.1
    done
}

# A screenshot of the whole screen, taken by the X server's client, not by the explorer.
screenshot() {
    import -window root "$1"
}

# Crops a client rectangle (left top width height) out of a screenshot.
crop_client() {
    convert "$1" -crop "$4x$5+$((CLIENT_X + $2))+$((CLIENT_Y + $3))" +repage "$6"
}

# Paints the box of the marker disc black in a P-plane picture so it takes no part in a
# comparison (the headless renderer draws no marker).
mask_marker() {
    mx=$(($2 - P_LEFT))
    my=$(($3 - P_TOP))
    convert "$1" -fill black -draw "rectangle $((mx - MARKER_RADIUS)),$((my - MARKER_RADIUS)) $((mx + MARKER_RADIUS)),$((my + MARKER_RADIUS))" "$1"
}

# Number of differing pixels of two pictures of the same size.
differing_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Polls screenshots until a client rectangle equals a picture (with the marker masked when a
# marker position is given); fails with the count of differing pixels otherwise.
expect_client_equals() {
    expected=$1 left=$2 top=$3 width=$4 height=$5 name=$6 marker=${7:-}
    tenths=0
    while :; do
        screenshot "$WORK/screen.png"
        crop_client "$WORK/screen.png" "$left" "$top" "$width" "$height" "$WORK/$name-screen.png"
        cp "$expected" "$WORK/$name-expected.png"
        if [ -n "$marker" ]; then
            mask_marker "$WORK/$name-screen.png" $marker
            mask_marker "$WORK/$name-expected.png" $marker
        fi
        diff=$(differing_pixels "$WORK/$name-screen.png" "$WORK/$name-expected.png")
        [ "$diff" = "0" ] && return 0
        tenths=$((tenths + 5))
        [ "$tenths" -le "$WAIT_TENTHS" ] || fail "$name: $diff pixels differ from vortane-render (see $WORK)"
        sleep 0.5
    done
}

# Waits until the clipboard offers text (after a copy into a cleared clipboard), or fails.
wait_for_clipboard_text() {
    tenths=0
    until xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx 'text/plain'; do
        tenths=$((tenths + 1))
        [ "$tenths" -le "$WAIT_TENTHS" ] || fail "no text on the clipboard"
        sleep 0.1
    done
}

# Edit > Copy with the keyboard from the open File menu (the menu bar's first title sits at
# the left end of the bar above the client area; Right opens Edit, whose one item is Copy),
# then the clipboard's text into $WORK/commands.txt and its picture into $WORK/copied.png.
copy_commands() {
    xclip -selection clipboard -i /dev/null
    click_client 12 $((-(CLIENT_Y - Y) / 2)) 1
    xdotool key Right Down Return
    wait_for_clipboard_text
    xclip -o -selection clipboard -t text/plain >"$WORK/commands.txt"
    xclip -o -selection clipboard -t image/png >"$WORK/copied.png"
}

# The output name of the copied command line for plane $1 (z or p).
copied_image_name() {
    grep -- "--plane $1 " "$WORK/commands.txt" | sed 's/.* --image //'
}
