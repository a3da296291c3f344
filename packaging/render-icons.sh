#!/bin/sh
# Renders the application icon at each hicolor size: the square middle of the degree-2 P plane
# (the window icon's picture), drawn by vortane-render and scaled down with ImageMagick.
# Usage: render-icons.sh VORTANE-RENDER CONVERT OUTDIR APP-ID SIZE...
# Writes OUTDIR/SIZE/APP-ID.png for every SIZE.
set -eu
render=$1 convert=$2 outdir=$3 appid=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$render" --plane p --limit 100 --colors 300 --image "$work/plane.png"
"$convert" "$work/plane.png" -gravity center -crop 301x301+0+0 +repage "$work/square.png"
for size in "$@"; do
  mkdir -p "$outdir/$size"
  # -strip: no time stamps in the PNG, so the same build gives the same bytes.
  "$convert" "$work/square.png" -filter Lanczos -resize "${size}x${size}" -strip "PNG:$outdir/$size/$appid.png.tmp"
  mv "$outdir/$size/$appid.png.tmp" "$outdir/$size/$appid.png"
done
