#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The staged install holds exactly the expected files (no more, no fewer, no empty folders),
# the programs and the example scripts are executable and everything else is a plain,
# non-executable file.
# Usage: check_files.sh STAGE-DIR EXPECTED-LIST
set -euo pipefail
root="$1/usr" expected=$2
fail=0

want=$(grep -v '^#' "$expected" | sort)
have=$(cd "$root" && find . -mindepth 1 \( -type f -o -type l \) -printf '%P\n' | sort)
if [[ "$want" != "$have" ]]; then
  echo "installed files differ from $expected (< expected, > installed):"
  diff <(echo "$want") <(echo "$have") || true
  fail=1
fi
if empty=$(cd "$root" && find . -mindepth 1 -type d -empty -printf '%P\n') && [[ -n "$empty" ]]; then
  echo "empty folders installed: $empty"
  fail=1
fi
while read -r file; do
  path="$root/$file"
  [[ -e "$path" ]] || continue
  if [[ -L "$path" ]]; then
    echo "$file: a symbolic link"; fail=1
  elif [[ "$file" == bin/* || "$file" == share/doc/vortane/examples/* ]]; then
    [[ -x "$path" ]] || { echo "$file: not executable"; fail=1; }
  else
    [[ ! -x "$path" ]] || { echo "$file: executable"; fail=1; }
  fi
done <<<"$want"
exit "$fail"
