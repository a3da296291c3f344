#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The tests that the package build runs (debian/rules' ctest line, applied to this build's
# tests) leave out every test that needs a display, a package, root or daemons: the end-to-end,
# install, package, set-up and render-farm tests. End-to-end and install tests must exist in
# this build, so that the check cannot pass by finding nothing to leave out (the farm test is
# not built in sanitized builds).
# Usage: check_rules_tests.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$1 source_dir=$2
fail=0
pattern=$(sed -n "s/.*ctest .* -E '\([^']*\)'.*/\1/p" "$source_dir/debian/rules")
[[ -n "$pattern" ]] || { echo "no ctest -E pattern in debian/rules"; exit 1; }
all=$(cd "$build" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
selected=$(cd "$build" && ctest -N -E "$pattern" | sed -n 's/^ *Test *#[0-9]*: //p')
grep -qx e2e_start_and_compare <<<"$all" || { echo "this build has no end-to-end tests"; fail=1; }
grep -qx install_stage <<<"$all" || { echo "this build has no install tests"; fail=1; }
if left=$(grep -E '^(e2e|install|deb|setup|farm)_' <<<"$selected"); then
  echo "the package build would run: $left"; fail=1
fi
[[ -n "$selected" ]] || { echo "the package build would run no test"; fail=1; }
((fail == 0)) && echo "the package build runs $(wc -l <<<"$selected") of $(wc -l <<<"$all") tests"
exit "$fail"
