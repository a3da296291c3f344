#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The explorer on a Wayland-only session: a headless Weston compositor, no X display, Qt's
# wayland platform. The window must map: the protocol log shows the compositor telling the
# program that its surface entered an output, and the compositor's own screenshot of the
# window's client area equals, pixel for pixel, the client area that the same program shows
# in Xvfb. The program must still be running afterwards.
# Usage: wayland_start.sh VORTANE WORKDIR
. "$(dirname "$0")/harness.sh"

explorer=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

# The reference: the client area in a private X server, before Start.
start_explorer "$explorer" "$work/x11"
screenshot "$WORK/screen.png"
crop_client "$WORK/screen.png" 0 0 "$CLIENT_WIDTH" "$CLIENT_HEIGHT" "$work/reference.png"
stop_all
XVFB_PID='' EXPLORER_PID=''
unset DISPLAY

wl="$work/wayland"
mkdir -p "$wl/runtime" "$wl/shots"
chmod 700 "$wl/runtime"
export XDG_RUNTIME_DIR="$wl/runtime"
socket="vortane-e2e-$$"
# A black desktop without panel, so that the window is the only thing on the screen; --debug
# lets weston-screenshooter take pictures.
cat >"$wl/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff000000
panel-position=none
INI
weston --config="$wl/weston.ini" --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
    --socket="$socket" --debug >"$wl/weston.log" 2>&1 &
WESTON_PID=$!
stop_wayland() {
    stop_all
    stop_process "$WESTON_PID"
}
trap stop_wayland EXIT
tenths=0
until [ -S "$XDG_RUNTIME_DIR/$socket" ]; do
    tenths=$((tenths + 1))
    [ "$tenths" -le "$WAIT_TENTHS" ] || fail "weston did not start: $(tail -n 20 "$wl/weston.log")"
    sleep 0.1
done

WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$explorer" >"$wl/explorer.log" 2>&1 &
EXPLORER_PID=$!
tenths=0
until grep -q 'wl_surface@[0-9]*\.enter(wl_output@' "$wl/explorer.log"; do
    kill -0 "$EXPLORER_PID" 2>/dev/null || fail "the explorer ended: $(grep -v '^\[' "$wl/explorer.log" | tail -n 20)"
    tenths=$((tenths + 1))
    [ "$tenths" -le "$WAIT_TENTHS" ] || fail "the window never entered the compositor's output"
    sleep 0.1
done
grep -q 'xdg_toplevel@[0-9]*\.set_title("JULIA  SETS ")' "$wl/explorer.log" ||
    fail "no top-level window titled 'JULIA  SETS '"

# The window is the only non-black area of the screen; its client area lies at the bottom
# centre of it, inside the frame that Qt draws round it on Wayland.
tenths=0
while :; do
    rm -f "$wl/shots"/*.png
    (cd "$wl/shots" && WAYLAND_DISPLAY="$socket" weston-screenshooter) >/dev/null 2>&1 ||
        fail "weston-screenshooter failed: $(tail -n 5 "$wl/weston.log")"
    shot=$(ls "$wl/shots"/*.png)
    box=$(convert "$shot" -format '%@' info:)   # WxH+X+Y of everything not black
    w=${box%%x*} rest=${box#*x}
    h=${rest%%+*} rest=${rest#*+}
    x=${rest%%+*} y=${rest#*+}
    border=$(((w - CLIENT_WIDTH) / 2))
    diff=frame
    if [ "$border" -ge 0 ] && [ "$h" -ge "$CLIENT_HEIGHT" ]; then
        convert "$shot" -crop "${CLIENT_WIDTH}x${CLIENT_HEIGHT}+$((x + border))+$((y + h - border - CLIENT_HEIGHT))" \
            +repage "$wl/client.png"
        diff=$(differing_pixels "$wl/client.png" "$work/reference.png")
        [ "$diff" = "0" ] && break
    fi
    tenths=$((tenths + 5))
    [ "$tenths" -le 200 ] || fail "the client area on Wayland differs from Xvfb's: $diff (window box $box, see $work)"
    sleep 0.5
done
kill -0 "$EXPLORER_PID" 2>/dev/null || fail "the explorer ended"
echo "window mapped on Wayland (box $box); client area equals Xvfb's pixel for pixel"
