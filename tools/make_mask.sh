#!/bin/bash
# Turns a picture into a mask that alpha_test_demo reads without an error
# line: a binary greyscale PGM, maxval 255, no comment, stretched to a square
# of a power of two. On the disc it stands upright and unmirrored, as an image
# viewer shows the picture (EXIF orientation applied). A picture with
# transparency gives its transparency (transparent parts are cut), any other
# its brightness (dark parts are cut first).
#
# Usage: make_mask.sh [-s N | --size N] PICTURE [MASK]
#   MASK defaults to alpha.ppm in the current directory; N to 256.
# Needs ImageMagick, version 7 (magick) or 6 (convert).
set -uo pipefail

me=make_mask.sh
usage() {
    echo "usage: $me [-s N | --size N] PICTURE [MASK]   (MASK: alpha.ppm, N: 256 by default)" >&2
    exit 2
}
fail() {
    echo "$me: $*" >&2
    exit 1
}

size=256
arguments=()
while [ $# -gt 0 ]; do
    case $1 in
    -s | --size)
        [ $# -ge 2 ] || usage
        size=$2
        shift 2
        ;;
    --size=*)
        size=${1#--size=}
        shift
        ;;
    -h | --help) usage ;;
    --)
        shift
        arguments+=("$@")
        break
        ;;
    -?*) usage ;;
    *)
        arguments+=("$1")
        shift
        ;;
    esac
done
[ ${#arguments[@]} -ge 1 ] && [ ${#arguments[@]} -le 2 ] || usage
picture=${arguments[0]}
mask=${arguments[1]:-alpha.ppm}

case $size in
'' | *[!0-9]* | 0*) fail "the size must be a positive whole number, not \"$size\"" ;;
esac
if [ $((size & (size - 1))) -ne 0 ]; then
    echo "$me: warning: $size is not a power of two; an OpenGL 1.1 driver takes only powers of two (64, 128, 256, 512, ...)" >&2
fi

if command -v magick >/dev/null; then
    convert=(magick)
    identify=(magick identify)
elif command -v convert >/dev/null && command -v identify >/dev/null; then
    convert=(convert)
    identify=(identify)
else
    fail "ImageMagick is not installed (neither magick nor convert was found); install it, for instance: sudo apt-get install imagemagick"
fi

[ -f "$picture" ] && [ -r "$picture" ] || fail "cannot read \"$picture\": no such file, or no permission to read it"

# Only the first frame of an animation or a multi-page file.
source="$picture[0]"
if ! opaque=$("${identify[@]}" -format '%[opaque]' "$source" 2>&1); then
    fail "ImageMagick cannot read \"$picture\" as a picture: $opaque"
fi
case ${opaque,,} in
false) value=(-alpha extract) ;;
*) value=(-alpha off -colorspace Gray) ;;
esac

case $mask in
*/*) directory=${mask%/*} ;;
*) directory=. ;;
esac
[ -n "$directory" ] || directory=/
# Written beside the mask and moved over it only when complete, so a failure
# never leaves half a file in place of a good mask.
temporary=$(mktemp "$directory/.make_mask.XXXXXX") || fail "cannot write in \"$directory\""
trap 'rm -f "$temporary"' EXIT

# The program puts the file's first row at the far, lower edge of the disc, so
# the picture goes in bottom row first.
if ! message=$("${convert[@]}" "$source" -auto-orient "${value[@]}" -flip -resize "${size}x${size}!" \
    -strip -depth 8 "pgm:$temporary" 2>&1); then
    fail "ImageMagick cannot convert \"$picture\": $message"
fi
chmod =rw "$temporary" && mv -f "$temporary" "$mask" || fail "cannot write \"$mask\""
trap - EXIT
echo "$me: wrote $mask ($size x $size) from $picture"
