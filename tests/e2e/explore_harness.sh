# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Steps of the vortane-explore end-to-end tests, sourced after harness.sh.

# Starts Xvfb with a private home under $2 and vortane-explore ($1) in it; sets WINDOW.
start_explore_window() {
    start_program_window "$1" "$2" '^Vortane Explore - '
}

# Waits until the caption names no draw in progress; sets VIEW_W and VIEW_H from it and the
# view's screen position VIEW_X, VIEW_Y (the view fills the window from its top-left corner).
wait_for_view() {
    tenths=0
    while :; do
        title=$(xdotool getwindowname "$WINDOW" 2>/dev/null) || title=
        case $title in
        *drawing* | '') ;;
        *) break ;;
        esac
        tenths=$((tenths + 1))
        [ "$tenths" -le "$WAIT_TENTHS" ] || fail "the caption stayed $title"
        sleep 0.1
    done
    size=${title##* }
    VIEW_W=${size%x*}
    VIEW_H=${size#*x}
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    VIEW_X=$X
    VIEW_Y=$Y
}

# Ctrl+C over the view (which has the keyboard after a click): its command line into
# $work/line.txt.
copy_line() {
    xclip -selection clipboard -i /dev/null
    xdotool key ctrl+c
    wait_for_clipboard_text
    xclip -o -selection clipboard -t text/plain >"$work/line.txt"
}

# The copied line drawn by vortane-render ($render) into $work/$1-expected.png, then screenshots
# until the view equals it.
expect_view() {
    name=$1
    copy_line
    # The line's words are shell-literal; the output goes to our file instead.
    # shellcheck disable=SC2046
    set -- $(sed "s| --image [^ ]*||" "$work/line.txt")
    shift  # the program name
    "$render" "$@" --quiet --image "$work/$name-expected.png" || fail "$name: vortane-render refused $(cat "$work/line.txt")"
    tenths=0
    while :; do
        wait_for_view
        grep -q -- "--size ${VIEW_W}x${VIEW_H} " "$work/line.txt" ||
            grep -q -- "--size ${VIEW_W}x${VIEW_H}\$" "$work/line.txt" || fail "$name: line $(cat "$work/line.txt") is not of the ${VIEW_W}x${VIEW_H} view"
        screenshot "$work/screen.png"
        convert "$work/screen.png" -crop "${VIEW_W}x${VIEW_H}+${VIEW_X}+${VIEW_Y}" +repage "$work/$name-screen.png"
        diff=$(differing_pixels "$work/$name-screen.png" "$work/$name-expected.png")
        [ "$diff" = "0" ] && { echo "$name: equal ($(cat "$work/line.txt"))"; return 0; }
        tenths=$((tenths + 5))
        [ "$tenths" -le "$WAIT_TENTHS" ] || fail "$name: $diff pixels differ from vortane-render (see $work)"
        sleep 0.5
    done
}

# Moves the pointer to a view position and clicks it (this pins the Julia pane's parameter and
# gives the view the keyboard; the view itself does not change).
click_view() {
    xdotool mousemove $((VIEW_X + $1)) $((VIEW_Y + $2)) click 1
}

# Types a view into the fields (Alt with the labels' letters: centre x, y, half-width, limit)
# and applies it with Enter.
type_view() {
    xdotool key alt+x ctrl+a type -- "$1"
    xdotool key alt+y ctrl+a type -- "$2"
    xdotool key alt+h ctrl+a type -- "$3"
    xdotool key alt+l ctrl+a type -- "$4"
    xdotool key Return
}
