# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Shared steps of the Wayland start-up tests: a headless Weston compositor, a program on Qt's
# wayland platform in it, and the compositor's own screenshots. Sourced after harness.sh;
# needs weston and ImageMagick.

# Starts a headless Weston with its runtime folder under $1; sets WL, WL_SOCKET, WESTON_PID
# and XDG_RUNTIME_DIR, and stops everything on exit.
start_weston() {
    WL=$1
    mkdir -p "$WL/runtime" "$WL/shots"
    chmod 700 "$WL/runtime"
    export XDG_RUNTIME_DIR="$WL/runtime"
    WL_SOCKET="vortane-e2e-$$"
    # A black desktop without panel, so that the window is the only thing on the screen;
    # --debug lets weston-screenshooter take pictures.
    cat >"$WL/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff000000
panel-position=none
INI
    weston --config="$WL/weston.ini" --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
        --socket="$WL_SOCKET" --debug >"$WL/weston.log" 2>&1 &
    WESTON_PID=$!
    trap stop_wayland EXIT
    tenths=0
    until [ -S "$XDG_RUNTIME_DIR/$WL_SOCKET" ]; do
        tenths=$((tenths + 1))
        [ "$tenths" -le "$WAIT_TENTHS" ] || fail "weston did not start: $(tail -n 20 "$WL/weston.log")"
        sleep 0.1
    done
}

stop_wayland() {
    stop_all
    [ -z "${WESTON_PID:-}" ] || stop_process "$WESTON_PID"
}

# Starts program $1 on the compositor with the protocol logged to $WL/explorer.log, and waits
# until the compositor tells it that its surface entered an output (the window is mapped).
start_on_wayland() {
    WAYLAND_DISPLAY="$WL_SOCKET" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$1" >"$WL/explorer.log" 2>&1 &
    EXPLORER_PID=$!
    tenths=0
    until grep -q 'wl_surface@[0-9]*\.enter(wl_output@' "$WL/explorer.log"; do
        kill -0 "$EXPLORER_PID" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$WL/explorer.log" | tail -n 20)"
        tenths=$((tenths + 1))
        [ "$tenths" -le "$WAIT_TENTHS" ] || fail "the window never entered the compositor's output"
        sleep 0.1
    done
}

# Polls the compositor's screenshots until the rectangle of width $4 and height $5 at the
# top-left corner of the client area equals picture $1, for a client area of $2 x $3. The
# window is the only non-black area of the screen; its client area lies at the bottom centre
# of it, inside the frame that Qt draws round it on Wayland. Sets BOX to that area.
expect_wayland_client_equals() {
    reference=$1 client_w=$2 client_h=$3 crop_w=$4 crop_h=$5
    tenths=0
    while :; do
        rm -f "$WL/shots"/*.png
        (cd "$WL/shots" && WAYLAND_DISPLAY="$WL_SOCKET" weston-screenshooter) >/dev/null 2>&1 ||
            fail "weston-screenshooter failed: $(tail -n 5 "$WL/weston.log")"
        shot=$(ls "$WL/shots"/*.png)
        BOX=$(convert "$shot" -format '%@' info:)   # WxH+X+Y of everything not black
        w=${BOX%%x*} rest=${BOX#*x}
        h=${rest%%+*} rest=${rest#*+}
        x=${rest%%+*} y=${rest#*+}
        border=$(((w - client_w) / 2))
        diff=frame
        if [ "$border" -ge 0 ] && [ "$h" -ge "$client_h" ]; then
            convert "$shot" -crop "${crop_w}x${crop_h}+$((x + border))+$((y + h - border - client_h))" \
                +repage "$WL/client.png"
            diff=$(differing_pixels "$WL/client.png" "$reference")
            [ "$diff" = "0" ] && return 0
        fi
        tenths=$((tenths + 5))
        [ "$tenths" -le 200 ] || fail "the client area on Wayland differs from Xvfb's: $diff (window box $BOX, see $WL)"
        sleep 0.5
    done
}
