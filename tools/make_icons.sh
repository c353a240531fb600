#!/bin/bash
# Remakes the menu icons in packaging/icons/ from the program's own picture,
# docs/screenshot.png: the cut disc trimmed from the grey background, centred
# on a square of that grey, at each size the desktop's icon theme looks for.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh
require_packages convert:imagemagick

background='rgb(230,230,230)'
square=build/icon_square.png
mkdir -p build
# The disc's bounding box, then a square around it with a small margin.
read -r width height < <(convert docs/screenshot.png -fuzz 2% -trim -format '%w %h\n' info:)
side=$(( (width > height ? width : height) * 108 / 100 ))
convert docs/screenshot.png -fuzz 2% -trim +repage -background "$background" -gravity center \
    -extent "${side}x${side}" "$square"
for size in 16 32 48 64 128 256; do
    mkdir -p "packaging/icons/$size"
    convert "$square" -filter Lanczos -resize "${size}x${size}" -strip -define png:exclude-chunks=date,time \
        "png24:packaging/icons/$size/alpha-test-demo.png"
done
echo "icons written to packaging/icons/"
