#!/bin/bash
# Exit status 0 when the picture named is the demo's 512 x 512 window on the
# sample mask: the light grey background in the corners, and around the
# window's centre the disc's colours over a good part of the area (the
# sample's star covers about half of the central 128 x 128 pixels).
set -uo pipefail
picture=$1
size=$(identify -format '%w x %h' "$picture" 2>/dev/null) || { echo "no picture $picture" >&2; exit 1; }
[ "$size" = "512 x 512" ] || { echo "$picture is $size, not 512 x 512" >&2; exit 1; }
for corner in +4+4 +507+4 +4+507 +507+507; do
    colour=$(convert "$picture" -crop "1x1$corner" -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:)
    [ "$colour" = "230 230 230" ] || { echo "$picture: corner $corner is $colour, not light grey" >&2; exit 1; }
done
share=$(convert "$picture" -crop 128x128+192+192 +repage -fuzz 3% -fill black -opaque 'srgb(230,230,230)' \
    -fill white +opaque black -format '%[fx:int(100*mean)]' info:)
[ "$share" -ge 20 ] || { echo "$picture: only $share % of the centre is not background" >&2; exit 1; }
