#!/usr/bin/env bash
# lintian finds no error in the package (its warnings are printed for the log). lintian exits
# non-zero on an error tag and on a failure of its own; both fail the test.
# Usage: check_lintian.sh OUT-DIR
set -euo pipefail
debs=("$1"/vortane_*.deb)
status=0
report=$(lintian --no-cfg --fail-on error --display-info "${debs[@]}" 2>&1) || status=$?
printf '%s\n' "$report"
if grep -q '^E: ' <<<"$report"; then
  echo "lintian reports errors"
  exit 1
fi
((status == 0)) || { echo "lintian failed with status $status"; exit 1; }
