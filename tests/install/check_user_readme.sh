#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The installed README is the users' one: it explains the windows and the renderer, names the
# installed programs rather than build paths, shows no picture that is not installed, points
# into no folder of the source tree (building, tests, scripts, benchmarks), and every installed
# example it names is installed.
# Usage: check_user_readme.sh STAGE-DIR      (an install staged with the prefix /usr)
set -euo pipefail
stage=$(realpath "$1")
readme="$stage/usr/share/doc/vortane/README.md"
fail=0
[[ -f "$readme" ]] || { echo "$readme: missing"; exit 1; }
for section in "## Using the explorer" "## A second window: vortane-explore" "## Headless renderer" "## Licence"; do
  grep -qxF "$section" "$readme" || { echo "no section '$section'"; fail=1; }
done
for section in "## Two commands" "## Install" "## Other test runs" "## Sanitizer run" "## Layout"; do
  ! grep -q "^$section" "$readme" || { echo "a developers' section: '$section'"; fail=1; }
done
if grep -nE '(^|[^a-z/])(build|scripts|tests|bench|docs|out)/|!\[' "$readme"; then
  echo "the lines above point into the source or build tree or show a picture"; fail=1
fi
# The README names the examples under the prefix the build was configured with; the stage
# holds them under usr/.
named=$(grep -oE '/[a-z/]*share/doc/vortane/examples/[A-Za-z0-9_./-]+[A-Za-z0-9_]' "$readme" | sort -u || true)
[[ -n "$named" ]] || { echo "names no installed example"; fail=1; }
while read -r path; do
  [[ -z "$path" || -e "$stage/usr/share/${path#*/share/}" ]] || { echo "names $path, which is not installed"; fail=1; }
done <<<"$named"
((fail == 0)) && echo "the installed README is the users' ($(wc -l <"$readme") lines, $(wc -l <<<"$named") example paths)"
exit "$fail"
