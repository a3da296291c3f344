#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Installs the Debian packages of the given lists that are not installed yet.
# Usage: setup-deps.sh [LIST...]   A LIST is a file of package names, one a line; a bare name
# is looked up in this folder. Without a list: packages.txt (what building and running the
# explorer need). scripts/test.sh adds packages-test.txt (tests and packaging tools).
# As root it runs apt-get itself, otherwise through sudo. Without root and without sudo it
# installs nothing: it prints the exact command to run as root and fails.
# Does nothing when everything is present.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
(($# > 0)) || set -- packages.txt
missing=()
for list in "$@"; do
  [[ "$list" == */* ]] || list="$here/$list"
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done <"$list"
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ "$(id -u)" -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    {
      echo "setup-deps.sh: these Debian packages are missing: ${missing[*]}"
      echo "setup-deps.sh: sudo is not available; install them as root (for example after 'su -'):"
      echo "    apt-get update && apt-get install ${missing[*]}"
      echo "setup-deps.sh: then run this command again."
    } >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
