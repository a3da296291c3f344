#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The installed manual pages render without groff warnings, and vortane-render's page lists
# exactly the options of the installed program's --help: every option of --help is in the page,
# and every option the page names (in examples and prose too) exists. Each example of the page
# runs with the installed program.
# Usage: check_man_pages.sh STAGE-DIR
set -euo pipefail
usr="$(realpath "$1")/usr"
man1="$usr/share/man/man1"
render="$usr/bin/vortane-render"
fail=0
export LC_ALL=C.UTF-8 MANWIDTH=80

for page in "$man1/vortane.1.gz" "$man1/vortane-explore.1.gz" "$man1/vortane-render.1.gz"; do
  [[ -f "$page" ]] || { echo "$page: missing"; fail=1; continue; }
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || { echo "$page: $warnings"; fail=1; }
done
((fail == 0)) || exit 1

# One date, in one format, in all pages' title lines (help2man writes "Month YYYY").
dates=$(for page in "$man1/vortane.1.gz" "$man1/vortane-explore.1.gz" "$man1/vortane-render.1.gz"; do
          zcat "$page" | sed -n 's/^\.TH [^ ]* [^ ]* "\([^"]*\)".*/\1/p'
        done | sort -u)
[[ "$(wc -l <<<"$dates")" == 1 && "$dates" =~ ^[A-Z][a-z]+\ [0-9]{4}$ ]] \
  || { echo "the pages' dates differ or are not 'Month YYYY': $(tr '\n' '|' <<<"$dates")"; fail=1; }

# ASCII output, so that the page's hyphens read as "-".
text=$(LC_ALL=C man -l "$man1/vortane-render.1.gz" | col -bx)

# Options of --help: the words starting with "-" at the start of its option lines.
help_options=$(LC_ALL=C "$render" --help | grep -E '^ +-' | grep -oE '(^|[ ,])--?[a-zA-Z][a-zA-Z0-9-]*' \
               | tr -d ' ,' | sort -u)
[[ -n "$help_options" ]] || { echo "no options found in --help"; exit 1; }
page_options=$(grep -oE '(^|[^a-zA-Z0-9-])--[a-zA-Z][a-zA-Z0-9-]*' <<<"$text" | grep -oE -- '--.*' | sort -u)
page_words=$(tr -s ' \t,=' '\n' <<<"$text" | sort -u)
while read -r option; do
  grep -qxF -- "$option" <<<"$page_words" || { echo "option $option of --help is not in the page"; fail=1; }
done <<<"$help_options"
while read -r option; do
  grep -qxF -- "$option" <<<"$help_options" || { echo "the page names $option, which --help does not list"; fail=1; }
done <<<"$page_options"

# The examples: command lines of the EXAMPLES section, continuation lines joined.
examples=$(sed -n '/^EXAMPLES/,/^[A-Z]/p' <<<"$text" | sed -e ':a' -e '/\\$/{N;s/\\\n *//;ba}' \
           | sed -n 's/^ *\(vortane-render .*\)$/\1/p')
[[ -n "$examples" ]] || { echo "no examples found in the page"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
while read -r example; do
  read -ra words <<<"$example"
  if ! (cd "$work" && "$render" "${words[@]:1}" >/dev/null); then
    echo "example fails: $example"; fail=1
  fi
done <<<"$examples"
echo "$(wc -l <<<"$help_options") options of --help in the page; $(wc -l <<<"$examples") examples run"
exit "$fail"
