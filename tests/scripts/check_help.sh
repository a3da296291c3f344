#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# --help of the two window programs, and their start without a display. The environment is
# empty (no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM), as over ssh without forwarding:
#   - --help prints a usage text naming the program and the other programs' manual pages on
#     standard output, nothing on standard error, exit status 0, no window;
#   - a start without a display prints one line on standard error that says so, exit status 1,
#     rather than Qt's abort (status 134) and its advice to reinstall.
# Usage: check_help.sh VORTANE VORTANE-EXPLORE
set -euo pipefail
explorer=$1 explore=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
# status ; first line on stdout (or -) ; stderr pattern (or -) ; command...
while IFS=';' read -r want_status want_out want_err command; do
  read -ra words <<<"$command"
  case ${words[0]} in
  vortane-explore) words[0]=$explore ;;
  vortane) words[0]=$explorer ;;
  esac
  status=0
  (cd "$work" && timeout 20 env -i PATH=/usr/bin:/bin HOME="$work" "${words[@]}") >"$work/out" 2>"$work/err" </dev/null || status=$?
  [[ "$status" == "$want_status" ]] || { echo "$command: exit status $status, expected $want_status"; fail=1; }
  if [[ "$want_out" == - ]]; then
    [[ ! -s "$work/out" ]] || { echo "$command: printed on stdout: $(head -c 300 "$work/out")"; fail=1; }
  else
    [[ "$(head -n 1 "$work/out")" == "$want_out" ]] || { echo "$command: first line '$(head -n 1 "$work/out")'"; fail=1; }
    grep -q 'vortane-render(1)' "$work/out" || { echo "$command: usage does not name vortane-render(1)"; fail=1; }
  fi
  if [[ "$want_err" == - ]]; then
    [[ ! -s "$work/err" ]] || { echo "$command: on stderr: $(head -c 300 "$work/err")"; fail=1; }
  else
    [[ "$(wc -l <"$work/err")" == 1 ]] && grep -q "$want_err" "$work/err" \
      || { echo "$command: stderr is not one line matching '$want_err':"; cat "$work/err"; fail=1; }
  fi
done <<EOF_CASES
0;Usage: vortane [--help | --version];-;vortane --help
0;Usage: vortane [--help | --version];-;vortane -h
0;Usage: vortane [--help | --version];-;vortane --version --help
0;Usage: vortane-explore [--help | --version] [Qt options such as -platform NAME];-;vortane-explore --help
0;Usage: vortane-explore [--help | --version] [Qt options such as -platform NAME];-;vortane-explore -platform xcb --help
1;-;^vortane: no display to open the window on;vortane
1;-;^vortane: no display to open the window on;vortane -platform offscreen
1;-;^vortane-explore: no display to open the window on;vortane-explore
EOF_CASES
[[ -z "$(ls -A "$work" | grep -vx 'out\|err')" ]] || { echo "files written: $(ls -A "$work")"; fail=1; }
((fail == 0)) && echo "--help answers without a display, and a start without one says so"
exit "$fail"
