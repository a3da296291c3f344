#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Installs what is missing, builds, and starts an explorer window (needs a display).
# Usage: run.sh [vortane | vortane-explore] [OPTIONS...]   (vortane, the two-plane window, by default)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program=vortane
if [[ "${1:-}" == vortane || "${1:-}" == vortane-explore ]]; then
  program="$1"
  shift
fi
"$root/scripts/setup-deps.sh" packages.txt
"$root/scripts/build.sh" --programs
case "$program" in
  vortane) path="$root/build/ui/vortane" ;;
  vortane-explore) path="$root/build/ui/explore/vortane-explore" ;;
esac
if [[ ! -x "$path" ]]; then
  echo "run.sh: the build finished without $path; see the build's messages above." >&2
  exit 1
fi
exec "$path" "$@"
