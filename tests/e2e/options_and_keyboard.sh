#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The real program in a real X server, from the keyboard and with a command line:
# - started with Qt's own options (-reverse, -style, -platform ...), the window looks exactly
#   as without them;
# - Enter on the focused "Start" draws both planes;
# - Alt puts the keyboard in the menu bar and its first title shows it; Esc takes it back;
# - a failed save shows the error box captioned "vortane".
# Usage: options_and_keyboard.sh VORTANE VORTANE_RENDER WORKDIR
. "$(dirname "$0")/harness.sh"

explorer=$1 render=$2 work=$3

# The whole window (menu bar and client area) out of a screenshot.
crop_window() {
    convert "$1" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
}

# The menu bar's strip (between the window's top and the client area) out of a screenshot.
crop_menu_bar() {
    convert "$1" -crop "${WIDTH}x$((CLIENT_Y - Y))+${X}+${Y}" +repage "$2"
}

# Polls screenshots until the menu bar equals (or, with "differs", no longer equals) a picture.
expect_menu_bar() {
    wanted=$1 reference=$2 name=$3
    tenths=0
    while :; do
        screenshot "$WORK/screen.png"
        crop_menu_bar "$WORK/screen.png" "$WORK/$name.png"
        diff=$(differing_pixels "$WORK/$name.png" "$reference")
        if [ "$wanted" = "differs" ]; then
            [ "$diff" != "0" ] && return 0
        else
            [ "$diff" = "0" ] && return 0
        fi
        tenths=$((tenths + 5))
        [ "$tenths" -le 100 ] || fail "$name: the menu bar $wanted not as expected ($diff pixels, see $WORK)"
        sleep 0.5
    done
}

# Gives the main window the keyboard again (a closed box hands it back only some time later,
# and keys sent before that are lost) and waits until the X server has done so.
focus_main_window() {
    xdotool windowfocus --sync "$WINDOW"
}

# The explorer started with Qt's own options, through a script that passes them.
mkdir -p "$work.bin"
with_options="$work.bin/vortane-with-options"
cat >"$with_options" <<EOF
#!/bin/sh
exec "$explorer" -reverse -style windows -platform offscreen -stylesheet "$work.bin/absent.qss" -qwindowtitle Other
EOF
chmod +x "$with_options"

# 1. The window as it opens, once without and once with options: the same pixels.
start_explorer "$explorer" "$work/plain"
wait_until_idle
screenshot "$WORK/screen.png"
crop_window "$WORK/screen.png" "$work.bin/plain.png"
stop_all
EXPLORER_PID= XVFB_PID=

start_explorer "$with_options" "$work/options"
wait_until_idle
screenshot "$WORK/screen.png"
crop_window "$WORK/screen.png" "$WORK/options.png"
diff=$(differing_pixels "$WORK/options.png" "$work.bin/plain.png")
[ "$diff" = "0" ] || fail "with options, $diff pixels of the window differ (see $WORK)"

# 2. The focus is on "Exit" (clicked by wait_until_idle); Shift+Tab moves it to "Start", and
#    Enter there presses it.
focus_main_window
xdotool key shift+Tab Return
wait_until_idle
"$render" --plane p --image "$WORK/p.png"
"$render" --plane z --image "$WORK/z.png"
expect_client_equals "$WORK/p.png" $P_LEFT $P_TOP $P_WIDTH $P_HEIGHT p-plane "350 290"
expect_client_equals "$WORK/z.png" $Z_LEFT $Z_TOP $Z_WIDTH $Z_HEIGHT z-plane

# 3. Alt alone: the first title is highlighted; Esc: the menu bar as before.
screenshot "$WORK/screen.png"
crop_menu_bar "$WORK/screen.png" "$WORK/menu-bar.png"
focus_main_window
xdotool key alt
expect_menu_bar differs "$WORK/menu-bar.png" menu-bar-after-alt
xdotool key Escape
expect_menu_bar equals "$WORK/menu-bar.png" menu-bar-after-escape

# 4. File > "Save " (the first of the run asks for a name) under a name in a missing folder:
#    the error box is captioned with the program's file name, "vortane".
# Qt handles the click (the menu opens) before the keys that follow it.
xdotool mousemove $((X + 12)) $(((Y + CLIENT_Y) / 2)) click 1
xdotool key Down Return
find_window '^Save As$' 60 >/dev/null || fail "the save dialog did not open"
xdotool type --delay 20 "$WORK/missing/julia.bmp"
xdotool key Return
find_window '^vortane$' 60 >/dev/null ||
    fail "no error box captioned vortane: $(xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null | tr '\n' '|')"
xdotool key Return
[ ! -e "$WORK/missing" ] || fail "a file was written"

# 5. The save dialog has closed: the program keeps no settings, so its home holds no
#    configuration (Qt's file dialog would write ~/.config/QtProject.conf).
config=$(find "$HOME" -path "$HOME/.cache" -prune -o -type f -print)
[ -z "$config" ] || fail "files written under the home folder: $config"
echo "PASS"
