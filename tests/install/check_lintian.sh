#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# lintian, pedantic and with its informational tags, on the source package and both binary
# packages (through the .changes file): no error and no warning. Informational and pedantic
# tags are printed for the log; the overrides in debian/ carry their reasons. lintian exits
# non-zero on a tag at or above --fail-on and on a failure of its own; both fail the test.
# Usage: check_lintian.sh OUT-DIR
set -euo pipefail
changes=("$1"/vortane_*_source+amd64.changes "$1"/vortane_*_amd64.changes)
for c in "${changes[@]}"; do [[ -f "$c" ]] && break; done
[[ -f "$c" ]] || { echo "no .changes file in $1"; exit 1; }
status=0
report=$(lintian --no-cfg --pedantic --display-info --fail-on error,warning "$c" 2>&1) || status=$?
printf '%s\n' "$report"
if grep -qE '^[EW]: ' <<<"$report"; then
  echo "lintian reports errors or warnings"
  exit 1
fi
((status == 0)) || { echo "lintian failed with status $status"; exit 1; }
echo "lintian: no errors or warnings ($(grep -cE '^[IP]: ' <<<"$report" || true) informational or pedantic tags)"
