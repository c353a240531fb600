#!/bin/bash
# Exit status 0 when the picture named is the demo's 512 x 512 window on the
# sample mask at start-up: the light grey background in the corners and where
# the mask cuts the disc away, near-white beside the centre, a green and a
# blue arm of the star, the disc's colours over a good part of the centre
# (the star covers about half of the central 128 x 128 pixels), and all but a
# few pixels as in the README's screenshot (docs/screenshot.png). Otherwise it
# says what differs, on standard error.
set -uo pipefail
picture=$1
screenshot=$(dirname "$0")/../docs/screenshot.png
differs() {
    echo "$picture: $*" >&2
    exit 1
}
size=$(identify -format '%w x %h' "$picture" 2>/dev/null) || differs "no picture"
[ "$size" = "512 x 512" ] || differs "$size, not 512 x 512"

# Pixel X Y is within TOLERANCE of R,G,B in each channel: expect X Y R,G,B TOLERANCE
expect() {
    local actual want got channel d
    actual=$(convert "$picture" -format "%[fx:int(255*p{$1,$2}.r+.5)],%[fx:int(255*p{$1,$2}.g+.5)],%[fx:int(255*p{$1,$2}.b+.5)]" info:)
    IFS=, read -r -a got <<<"$actual"
    IFS=, read -r -a want <<<"$3"
    for channel in 0 1 2; do
        d=$((got[channel] - want[channel]))
        [ ${d#-} -le "$4" ] || differs "pixel ($1, $2) is $actual, not within $4 of $3"
    done
}
for corner in "4 4" "507 4" "4 507" "507 507" "3 3" "508 508"; do
    # shellcheck disable=SC2086 # x and y
    expect $corner 230,230,230 0
done
expect 330 200 230,230,230 0
expect 250 256 250,253,253 8
expect 200 230 186,245,196 8
expect 180 310 108,114,249 8

share=$(convert "$picture" -crop 128x128+192+192 +repage -fuzz 3% -fill black -opaque 'srgb(230,230,230)' \
    -fill white +opaque black -format '%[fx:int(100*mean)]' info:)
[ "$share" -ge 20 ] || differs "only $share % of the centre is not background"

different=$(compare -metric AE -fuzz 3% "$picture" "$screenshot" null: 2>&1) || true
[ "${different%% *}" -le 200 ] 2>/dev/null || differs "differs from $screenshot in $different pixels (more than 200)"
