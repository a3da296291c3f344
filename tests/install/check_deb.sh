#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The package's control data (dpkg-deb -I) and file list (dpkg-deb -c): name, version from the
# project, architecture, maintainer, section, description, library dependencies found by
# dpkg-shlibdeps plus the fonts, the Wayland plug-in recommended; exactly the expected files,
# owned by root, with Debian's modes; hardened programs; and a -dbgsym package that holds the
# debugging information of both programs (by build id).
# Usage: check_deb.sh OUT-DIR EXPECTED-LIST PROJECT-VERSION
set -euo pipefail
out=$1 expected=$2 version=$3
fail=0

debs=("$out"/vortane_*.deb)
((${#debs[@]} == 1)) && [[ -f "${debs[0]}" ]] || { echo "expected one package in $out: ${debs[*]}"; exit 1; }
deb=${debs[0]}
[[ "$(basename "$deb")" == "vortane_${version}-1_amd64.deb" ]] || { echo "file name: $deb"; fail=1; }

field() { dpkg-deb -f "$deb" "$1"; }
check_field() {
  local name=$1 want=$2 have
  have=$(field "$name")
  [[ "$have" == $want ]] || { echo "$name: '$have', expected '$want'"; fail=1; }
}
dpkg-deb -I "$deb" >/dev/null
check_field Package vortane
check_field Version "${version}-1"
check_field Architecture amd64
check_field Section graphics
check_field Priority optional
check_field Maintainer '?*<*@*>'
check_field Homepage 'https://*'
check_field Recommends 'qt6-wayland'
check_field Description 'explorer of Mandelbrot and Julia sets of z^n + c*vortane-render*'

depends=$(field Depends)
depend_names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation; do
  grep -qxF "$dep" <<<"$depend_names" || { echo "Depends lacks $dep: $depends"; fail=1; }
done
grep -q '(>= ' <<<"$depends" || { echo "Depends has no versioned library dependency: $depends"; fail=1; }

want=$(grep -v '^#' "$expected" | sed 's|^|./usr/|' | sort)
have=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
if [[ "$want" != "$have" ]]; then
  echo "package files differ (< expected, > packaged):"
  diff <(echo "$want") <(echo "$have") || true
  fail=1
fi
# Owners root/root; folders, programs and the example scripts 0755, other files 0644.
while read -r mode owner _ _ _ path; do
  [[ "$owner" == root/root ]] || { echo "$path: owner $owner"; fail=1; }
  case "$mode:$path" in
    d*) [[ "$mode" == drwxr-xr-x ]] || { echo "$path: $mode"; fail=1; } ;;
    *:./usr/bin/* | *:./usr/share/doc/vortane/examples/*) [[ "$mode" == -rwxr-xr-x ]] || { echo "$path: $mode"; fail=1; } ;;
    *) [[ "$mode" == -rw-r--r-- ]] || { echo "$path: $mode"; fail=1; } ;;
  esac
done < <(dpkg-deb -c "$deb")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/pkg"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$here/check_hardening.sh" yes "$work/pkg/usr/bin/vortane" "$work/pkg/usr/bin/vortane-render" || fail=1

dbgsym="$out/vortane-dbgsym_${version}-1_amd64.deb"
if [[ -f "$dbgsym" ]]; then
  dpkg-deb -x "$dbgsym" "$work/dbg"
  for program in vortane vortane-render; do
    id=$(readelf -n "$work/pkg/usr/bin/$program" | sed -n 's/.*Build ID: *\([0-9a-f]*\).*/\1/p')
    debug="$work/dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
    if [[ -z "$id" || ! -f "$debug" ]]; then
      echo "$program: no debugging information for build id '$id' in $(basename "$dbgsym")"; fail=1
    elif ! readelf -SW "$debug" 2>/dev/null | grep '\.debug_info' >/dev/null; then
      echo "$program: $debug has no .debug_info"; fail=1
    fi
  done
else
  echo "no $(basename "$dbgsym")"; fail=1
fi
exit "$fail"
