#!/usr/bin/env bash
# The desktop entry, the metainfo and the icons pass the freedesktop and AppStream validators
# and name one application id; each icon is a PNG of its folder's size.
# Usage: check_desktop_data.sh STAGE-DIR APP-ID
set -euo pipefail
share="$1/usr/share" id=$2
fail=0

desktop="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"

# desktop-file-validate exits 0 on warnings too; accept hints only. (Its one hint here: the
# entry is in two main categories, Graphics and Education, as intended.)
if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -v ': hint: ' <<<"$out" | grep -q .; then
  echo "desktop-file-validate: $out"; fail=1
fi
if ! out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1); then
  echo "appstreamcli validate: $out"; fail=1
fi

for expected in "Icon=$id" "Exec=vortane" "Categories=Graphics;Science;Education;Math;"; do
  grep -qxF "$expected" "$desktop" || { echo "$desktop: no line '$expected'"; fail=1; }
done
grep -qF "<id>$id</id>" "$metainfo" || { echo "$metainfo: id is not $id"; fail=1; }
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || { echo "$metainfo: does not launch $id.desktop"; fail=1; }

count=0
for icon in "$share"/icons/hicolor/*/apps/"$id.png"; do
  size=$(basename "$(dirname "$(dirname "$icon")")")   # e.g. 48x48
  kind=$(file -b "$icon")
  if [[ "$kind" != "PNG image data, ${size/x/ x }, "* ]]; then
    echo "$icon: $kind"; fail=1
  fi
  count=$((count + 1))
done
((count > 0)) || { echo "no icons installed"; fail=1; }
exit "$fail"
