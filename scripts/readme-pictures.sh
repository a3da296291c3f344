#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Draws the README's pictures under docs/ again with the README's own commands (the lines that
# run build/cli/vortane-render into docs/) and compares them with the files byte for byte.
# Usage: readme-pictures.sh [RENDERER]    RENDERER: default build/cli/vortane-render
set -euo pipefail
cd "$(dirname "$0")/.."
render=${1:-build/cli/vortane-render}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0 count=0
while read -r line; do
  read -ra words <<<"$line"
  target=""
  for ((i = 1; i < ${#words[@]}; ++i)); do
    if [[ ${words[i]} == --image ]]; then
      target=${words[i + 1]}
      words[i + 1]="$work/$(basename "$target")"
    fi
  done
  "$render" "${words[@]:1}" --quiet
  count=$((count + 1))
  if cmp -s "$target" "$work/$(basename "$target")"; then
    echo "same: $target"
  else
    echo "differs: $target"; fail=1
  fi
done < <(grep -E '^    build/cli/vortane-render .*--image docs/' README.md)
((count > 0)) || { echo "no picture commands found in README.md"; exit 1; }
exit "$fail"
