#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Runs the package's autopkgtest scripts (debian/tests) against the built package, as
# autopkgtest would after installing it, without installing anything on this machine: the
# package is unpacked into a folder whose usr/bin comes first on the PATH. Every test named in
# debian/tests/control runs; one without "allow-stderr" fails on any output to standard error,
# and each test's Depends must be installed here.
# Usage: check_autopkgtest.sh DEB-DIR SOURCE-DIR
set -euo pipefail
debs=$(realpath "$1") source_dir=$(realpath "$2")
control="$source_dir/debian/tests/control"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$(ls "$debs"/vortane_*_amd64.deb)
dpkg-deb -x "$deb" "$work/root"
fail=0 count=0

# One stanza at a time: "Tests", "Depends" and "Restrictions" fields.
run_stanza() {
  local tests=$1 depends=$2 restrictions=$3
  for dep in $(tr ',' ' ' <<<"$depends"); do
    [[ "$dep" == vortane ]] && continue
    dpkg-query -W -f='${Status}' "$dep" 2>/dev/null | grep -q "install ok installed" \
      || { echo "$tests: test dependency $dep is not installed"; fail=1; return; }
  done
  for test in $tests; do
    mkdir -p "$work/tmp-$test"
    status=0
    (cd "$work/tmp-$test" && env PATH="$work/root/usr/bin:$PATH" AUTOPKGTEST_TMP="$work/tmp-$test" \
       timeout 300 "$source_dir/debian/tests/$test") >"$work/$test.out" 2>"$work/$test.err" </dev/null || status=$?
    count=$((count + 1))
    if ((status != 0)); then
      echo "$test: exit status $status"; cat "$work/$test.out" "$work/$test.err"; fail=1
    elif [[ " $restrictions " != *" allow-stderr "* && -s "$work/$test.err" ]]; then
      echo "$test: wrote to standard error:"; cat "$work/$test.err"; fail=1
    else
      echo "$test: passed ($(tail -n 1 "$work/$test.out"))"
    fi
  done
}

tests='' depends='' restrictions=''
while IFS= read -r line || [[ -n "$line" ]]; do
  case $line in
  Tests:*) tests=${line#Tests:} ;;
  Depends:*) depends=${line#Depends:} ;;
  Restrictions:*) restrictions=${line#Restrictions:} ;;
  '') [[ -z "$tests" ]] || run_stanza "$tests" "$depends" "$restrictions"; tests='' depends='' restrictions='' ;;
  esac
done <"$control"
[[ -z "$tests" ]] || run_stanza "$tests" "$depends" "$restrictions"
((count >= 2)) || { echo "ran $count tests of $control, expected at least 2"; fail=1; }
exit "$fail"
