#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Installs the Debian packages of the given lists that are not installed yet.
# Usage: setup-deps.sh [--print] [LIST...]   A LIST is a file of package names, one a line; a
# bare name is looked up in this folder. A Debian control file (a name ending in "control")
# counts as the list of its Build-Depends: the first of each set of alternatives, without
# versions, architectures or build profiles. Without a list: packages.txt (what building and
# running the explorer need). scripts/test.sh adds packages-test.txt (tests and packaging
# tools); scripts/package.sh takes debian/control and packages-package.txt.
# --print: print the packages the lists name, one a line, and install nothing.
# As root it runs apt-get itself, otherwise through sudo. Without root and without sudo it
# installs nothing: it prints the exact command to run as root and fails.
# Does nothing when everything is present.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
print=no
if [[ "${1:-}" == --print ]]; then
  print=yes
  shift
fi
(($# > 0)) || set -- packages.txt

# The package names of a list, one a line.
names_of() {
  if [[ "$1" == *control ]]; then
    # The Build-Depends field with its continuation lines, split at commas; of "a | b" the
    # first; "(>= 1)", "[amd64]" and "<!nocheck>" dropped.
    sed -n '/^Build-Depends:/,/^[^ ]/{/^Build-Depends:/{s/^Build-Depends://;p;d};/^ /p}' "$1" \
      | tr ',' '\n' | sed -e 's/|.*//' -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' -e 's/<[^>]*>//g' \
      | tr -d ' \t' | grep -v '^$' || true
  else
    grep -v '^[[:space:]]*\(#\|$\)' "$1" || true
  fi
}

# Installed packages and the names they provide ("debhelper" provides "debhelper-compat").
installed=" $(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Provides}\n' 2>/dev/null \
  | grep '^ii' | cut -c5- | sed -e 's/([^)]*)//g' -e 's/[:,]/ /g' | tr -s ' \n' ' ') "

missing=()
for list in "$@"; do
  [[ "$list" == */* ]] || list="$here/$list"
  while read -r pkg; do
    [[ -z "$pkg" ]] && continue
    if [[ "$print" == yes ]]; then
      echo "$pkg"
    elif [[ "$installed" != *" $pkg "* ]]; then
      missing+=("$pkg")
    fi
  done < <(names_of "$list")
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
