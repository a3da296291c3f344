#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# --version of the programs: the program's name and the project's version on standard output,
# nothing on standard error, exit status 0, also among other arguments (the explorer ignores
# those; the renderer renders nothing). The explorer answers without a display: the
# environment is empty. The version is also the upstream part of debian/changelog's newest entry
# and the newest entry of the release notes (NEWS.md).
# Usage: check_versions.sh VORTANE VORTANE-RENDER PROJECT-VERSION SOURCE-DIR VORTANE-EXPLORE
set -euo pipefail
explorer=$1 render=$2 version=$3 source_dir=$4 explore=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
# expected line | command...
while IFS='|' read -r want command; do
  read -ra words <<<"$command"
  case ${words[0]} in
  vortane-render) words[0]=$render ;;
  vortane-explore) words[0]=$explore ;;
  vortane) words[0]=$explorer ;;
  esac
  status=0
  (cd "$work" && env -i PATH=/usr/bin:/bin "${words[@]}") >"$work/out" 2>"$work/err" || status=$?
  [[ "$status" == 0 ]] || { echo "$command: exit status $status"; fail=1; }
  [[ "$(cat "$work/out")" == "$want" ]] || { echo "$command: printed '$(cat "$work/out")'"; fail=1; }
  [[ ! -s "$work/err" ]] || { echo "$command: on stderr: $(cat "$work/err")"; fail=1; }
done <<EOF_CASES
vortane $version|vortane --version
vortane $version|vortane -style fusion -reverse --version
vortane-render $version|vortane-render --version
vortane-explore $version|vortane-explore --version
vortane-explore $version|vortane-explore -platform offscreen --version
vortane-render $version|vortane-render --plane p --image plane.png --version
EOF_CASES
[[ -z "$(ls -A "$work" | grep -vx 'out\|err')" ]] || { echo "files written: $(ls "$work")"; fail=1; }
changelog=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[[ "${changelog%-*}" == "$version" ]] || { echo "debian/changelog is at $changelog, the project at $version"; fail=1; }
# The release notes' newest entry is this version.
news=$(sed -n 's/^## \([0-9][0-9.]*\) .*/\1/p' "$source_dir/NEWS.md" | head -n 1)
[[ "$news" == "$version" ]] || { echo "NEWS.md's newest entry is '$news', the project is at $version"; fail=1; }
((fail == 0)) && echo "the programs print version $version"
exit "$fail"
