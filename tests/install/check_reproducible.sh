#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Builds the packages a second time from the same tree, in another folder, without the tests as
# the first build (DEB_BUILD_OPTIONS=nocheck, which builds no tests), and
# requires every .deb to be the same, byte for byte, as the first build's. The time stamps come
# from debian/changelog (SOURCE_DATE_EPOCH), the build folder is mapped away by the compiler.
# Usage: check_reproducible.sh SOURCE-DIR FIRST-OUT-DIR SECOND-OUT-DIR
set -euo pipefail
source_dir=$1 first=$2 second=$3
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
DEB_BUILD_OPTIONS=nocheck bash "$here/build_deb.sh" "$source_dir" "$second" >/dev/null
fail=0
count=0
for deb in "$first"/*.deb; do
  name=$(basename "$deb")
  if [[ ! -f "$second/$name" ]]; then
    echo "$name: not made by the second build"; fail=1
  elif ! cmp -s "$deb" "$second/$name"; then
    echo "$name: differs between the two builds"
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second/$name") || true
    fail=1
  fi
  count=$((count + 1))
done
((count >= 2)) || { echo "expected the package and its -dbgsym package, found $count"; fail=1; }
((fail == 0)) && echo "$count packages identical: $(cd "$first" && sha256sum ./*.deb | tr '\n' ' ')"
exit "$fail"
