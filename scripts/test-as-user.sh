#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Runs the README's test command (scripts/test.sh) as an ordinary user, as a newcomer without
# root would: in a fresh clone of this checkout's committed tree, in a folder of its own, as a
# user made for the run (removed again afterwards), with a clean environment. Every package must
# be installed already (a root run of scripts/test.sh installs them): the user has no root and
# installs nothing. Run as root; .ci/run runs it after the root run.
# Usage: test-as-user.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[[ "$(id -u)" -eq 0 ]] || { echo "test-as-user.sh: run it as root (it makes the user); as a user, run scripts/test.sh" >&2; exit 2; }

user=vortane-test
made_user=no
if ! id "$user" >/dev/null 2>&1; then
  useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
  made_user=yes
fi
work=$(mktemp -d /tmp/vortane-as-user.XXXXXX)
cleanup() {
  rm -rf "$work"
  if [[ "$made_user" == yes ]]; then
    userdel "$user" 2>/dev/null || true
  fi
}
trap cleanup EXIT
git clone -q "$root" "$work/src"
mkdir "$work/home"
chown -R "$user:$user" "$work"
chmod 755 "$work"
echo "test-as-user.sh: scripts/test.sh as $user ($(id -u "$user")) in $work/src"
runuser -u "$user" -- env -i HOME="$work/home" LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin \
  bash "$work/src/scripts/test.sh" </dev/null
