#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# scripts/setup-deps.sh against a package list that names one installed package and two that
# do not exist, with stand-ins for sudo and apt-get that only record how they were called
# (nothing is installed, and apt's own files are never touched):
#   - an ordinary user without sudo on the PATH: exit 1, no call of apt-get, and the exact
#     "apt-get install" line for root naming just the missing packages;
#   - an ordinary user with sudo: apt-get update and install through sudo;
#   - root: apt-get itself, without sudo;
#   - everything installed: nothing called, exit 0.
# The ordinary user is "nobody" (setpriv); the PATH holds only the tools the script needs.
# Usage: check_setup_deps.sh SCRIPT
set -euo pipefail
script=$(realpath "$1")
# Acting as "nobody" and as root needs root; an ordinary user's run reports the test skipped
# (status 77, ctest's SKIP_RETURN_CODE) rather than failed.
[[ "$(id -u)" -eq 0 ]] || { echo "skipped: needs root to run the script as another user"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$script" "$work/setup-deps.sh"
printf '# test list\nbash\nvortane-no-such-package-a\n\nvortane-no-such-package-b\n' >"$work/missing.txt"
printf 'bash\ncoreutils\n' >"$work/present.txt"
# A control file: continuation lines, versions, architectures, profiles, alternatives, and a
# virtual name that an installed package provides (mawk provides awk).
cat >"$work/debian-control" <<'CONTROL'
Source: test
Build-Depends: bash (>= 5),
 awk,
 vortane-no-such-package-a [amd64] | bash,
 coreutils <!nocheck>,
 vortane-no-such-package-b (>= 1.0) <!nocheck>,
Standards-Version: 4.6.2

Package: test
Depends: vortane-no-such-package-c
CONTROL
mkdir "$work/bin" "$work/bin-sudo" "$work/log"
chmod 777 "$work/log"
for tool in bash dirname dpkg-query grep id cat cut sed tr; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
# The stand-ins write their arguments to the log, one call a line.
cat >"$work/bin/apt-get" <<STUB
#!$(command -v bash)
echo "apt-get \$*" >>"$work/log/calls"
STUB
cat >"$work/bin-sudo/sudo" <<STUB
#!$(command -v bash)
echo "sudo \$*" >>"$work/log/calls"
STUB
chmod 755 "$work/bin/apt-get" "$work/bin-sudo/sudo"

fail=0
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
# case: user, PATH, list, expected status, expected calls (one string, lines joined by "|")
run_case() {
  local name=$1 path=$2 list=$3 want_status=$4 want_calls=$5 status=0
  shift 5
  rm -f "$work/log/calls"
  "$@" env -i PATH="$path" HOME=/ bash "$work/setup-deps.sh" "$work/$list" >"$work/out" 2>"$work/err" || status=$?
  calls=$(paste -sd '|' "$work/log/calls" 2>/dev/null || true)
  [[ "$status" == "$want_status" ]] || { echo "$name: exit status $status, expected $want_status"; fail=1; }
  [[ "$calls" == "$want_calls" ]] || { echo "$name: calls '$calls', expected '$want_calls'"; fail=1; }
}

missing="vortane-no-such-package-a vortane-no-such-package-b"
run_case "user without sudo" "$work/bin" missing.txt 1 "" "${as_nobody[@]}"
grep -qxF "    apt-get update && apt-get install $missing" "$work/err" \
  || { echo "user without sudo: no install line for root in:"; cat "$work/err"; fail=1; }
grep -q 'sudo: command not found\|sudo: not found' "$work/err" && { echo "user without sudo: tried sudo"; fail=1; }
grep -q 'install.* bash' "$work/err" && { echo "user without sudo: names an installed package"; fail=1; }

run_case "user with sudo" "$work/bin-sudo:$work/bin" missing.txt 0 \
  "sudo apt-get update -q|sudo apt-get install -y -q $missing" "${as_nobody[@]}"
run_case "root" "$work/bin-sudo:$work/bin" missing.txt 0 \
  "apt-get update -q|apt-get install -y -q $missing"
run_case "nothing missing" "$work/bin" present.txt 0 "" "${as_nobody[@]}"
[[ ! -s "$work/err" && ! -s "$work/out" ]] || { echo "nothing missing: printed something"; fail=1; }
run_case "control file" "$work/bin" debian-control 0 "apt-get update -q|apt-get install -y -q $missing"

# What scripts/package.sh installs: the package's Build-Depends and the packaging tools, none
# of the end-to-end, cluster or benchmark tools that only the project's own tests need.
source_dir=$(dirname "$script")/..
package_list=$(bash "$script" --print "$source_dir/debian/control" packages-package.txt)
for pkg in qt6-base-dev libgtest-dev dpkg-dev; do
  grep -qx "$pkg" <<<"$package_list" || { echo "package.sh's packages lack $pkg"; fail=1; }
done
for pkg in munge slurmctld slurmd xvfb weston hyperfine lintian; do
  ! grep -qx "$pkg" <<<"$package_list" || { echo "package.sh's packages include $pkg"; fail=1; }
done
grep -q 'setup-deps.sh" "$root/debian/control" packages-package.txt' "$source_dir/scripts/package.sh" \
  || { echo "package.sh does not install from debian/control and packages-package.txt"; fail=1; }

((fail == 0)) && echo "set-up script: the no-sudo message, sudo, root and nothing-missing cases pass"
exit "$fail"
