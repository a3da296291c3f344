#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Renders the window icon and the About picture with the headless renderer.
# Usage: make-pictures.sh PATH/TO/vortane-render  (run from this folder; needs ImageMagick)
set -eu
render=${1:?path to vortane-render}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# About picture: the Julia set of c = -0.123 + 0.745i, 209 x 207, 24 bits per pixel.
"$render" --plane z --param=-0.123,0.745 --half 1.6 --limit 200 --colors 420 --image "$work/julia.png"
convert "$work/julia.png" -resize '209x207!' -type TrueColor about.png

# Icon: the square middle of the degree-2 P plane, 32 x 32 in 16 colours.
"$render" --plane p --limit 100 --colors 300 --image "$work/mandel.png"
convert "$work/mandel.png" -gravity center -crop 301x301+0+0 +repage -resize 32x32 -colors 16 icon.png
