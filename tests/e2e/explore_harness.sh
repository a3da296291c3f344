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
