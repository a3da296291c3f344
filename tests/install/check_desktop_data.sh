#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The desktop entry, the metainfo and the icons pass the freedesktop and AppStream validators
# and name one application id; each icon is a PNG of its folder's size.
# Usage: check_desktop_data.sh STAGE-DIR APP-ID
set -euo pipefail
share="$1/usr/share" id=$2
fail=0

desktop="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"

# desktop-file-validate exits 0 on warnings too; accept hints only.
if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -v ': hint: ' <<<"$out" | grep -q .; then
  echo "desktop-file-validate: $out"; fail=1
fi
if ! out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1); then
  echo "appstreamcli validate: $out"; fail=1
fi

# The explorer with a resizable view has an entry of its own, with the same icon.
explore="$share/applications/io.github.vortane.VortaneExplore.desktop"
if ! out=$(desktop-file-validate "$explore" 2>&1) || grep -v ': hint: ' <<<"$out" | grep -q .; then
  echo "desktop-file-validate: $out"; fail=1
fi
for expected in "Icon=$id" "Exec=vortane-explore" "Categories=Education;Math;"; do
  grep -qxF "$expected" "$explore" || { echo "$explore: no line '$expected'"; fail=1; }
done

for expected in "Icon=$id" "Exec=vortane" "Categories=Education;Math;"; do
  grep -qxF "$expected" "$desktop" || { echo "$desktop: no line '$expected'"; fail=1; }
done
# Menus list an entry once under each of its main categories: each entry names exactly one.
main_categories='AudioVideo Audio Video Development Education Game Graphics Network Office Science Settings System Utility'
for entry in "$desktop" "$explore"; do
  mains=0
  for category in $(sed -n 's/^Categories=//p' "$entry" | tr ';' ' '); do
    [[ " $main_categories " == *" $category "* ]] && mains=$((mains + 1))
  done
  ((mains == 1)) || { echo "$entry: $mains main categories, expected exactly one"; fail=1; }
done
for program in vortane vortane-explore vortane-render; do
  grep -qF "<binary>$program</binary>" "$metainfo" || { echo "$metainfo: does not provide $program"; fail=1; }
done
grep -qF "<id>$id</id>" "$metainfo" || { echo "$metainfo: id is not $id"; fail=1; }
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || { echo "$metainfo: does not launch $id.desktop"; fail=1; }

# Each PNG: its folder's size, with an alpha channel; a transparent margin (the corners) round
# an opaque shape (the middle).
count=0
for icon in "$share"/icons/hicolor/*/apps/"$id.png"; do
  size=$(basename "$(dirname "$(dirname "$icon")")")   # e.g. 48x48
  kind=$(file -b "$icon")
  if [[ "$kind" != "PNG image data, ${size/x/ x }, 8-bit/color RGBA"* ]]; then
    echo "$icon: $kind"; fail=1
  fi
  alpha=$(convert "$icon" -format '%[fx:p{0,0}.a] %[fx:p{w-1,h-1}.a] %[fx:p{w/2,h/2}.a]' info:)
  [[ "$alpha" == "0 0 1" ]] || { echo "$icon: alpha at the corners and the middle: $alpha"; fail=1; }
  count=$((count + 1))
done
svg="$share/icons/hicolor/scalable/apps/$id.svg"
if [[ ! -f "$svg" ]] || ! grep -q '<svg .*viewBox=' "$svg"; then
  echo "$svg: missing or not an SVG picture"; fail=1
fi
((count > 0)) || { echo "no icons installed"; fail=1; }
exit "$fail"
