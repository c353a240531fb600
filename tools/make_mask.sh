#!/bin/bash
# Turns a picture into a mask that alpha_test_demo reads without an error
# line: a binary greyscale PGM, maxval 255, no comment, N x N (a power of two),
# standing upright and unmirrored on the disc as an image viewer shows the
# picture. The web page's picture import (web/picture_mask.js) follows the
# same rule:
#
# 1. The first frame or page; of a multi-size icon (ICO) the largest entry.
#    EXIF orientation applied. SVG and SVGZ are drawn on a transparent
#    background directly at N x N, not at their nominal size.
# 2. Scaled to N x N, the aspect ratio ignored.
# 3. The way: when at least 1 % of the inner square (N x N less a border of
#    round(N / 16) pixels on every side) is more than half transparent
#    (alpha < 128), the transparency is a shape and gives the mask: the
#    transparency way. Otherwise (no transparency, or only a thin frame or a
#    few scattered pixels) the brightness way. --alpha and --brightness force
#    either way.
# 4. Transparency way: grey = alpha, as it is. Brightness way: the picture
#    flattened over white, grey = 0.299 R + 0.587 G + 0.114 B of the sRGB
#    values (Rec. 601 luma), then stretched so the darkest grey becomes 0 and
#    the brightest 255 (a flat picture stays as it is); --keep-levels keeps
#    the greys as they are.
# 5. Bottom row first (the program puts the first row at the far edge).
# The script says which way it took and why, and how much of the mask passes
# the program's start threshold 0.5, with a warning when that is nothing or
# everything. A damaged picture, or one it cannot read, leaves the old mask.
# A share is written in per cent: 0 for nothing, 100 for everything, tenths
# below 1 and above 99 (0.1 at least, 99.9 at most), whole numbers between,
# rounded half up. check_mask and the page write shares the same way.
#
# Usage: make_mask.sh [OPTIONS] [--] PICTURE [MASK]
#   -s N, --size N   the mask's size, 256 by default
#   --alpha          the transparency way, whatever the picture
#   --brightness     the brightness way, whatever the picture
#   --keep-levels    on the brightness way, the greys as they are
#   MASK defaults to alpha.ppm in the current directory; a directory means
#   alpha.ppm in it.
# Needs ImageMagick, version 7 (magick) or 6 (convert), and for SVG
# rsvg-convert (librsvg2-bin).
#
# It speaks the user's language through gettext (gettext.sh, of gettext-base)
# from the catalogues under /usr/share/locale, or under TEXTDOMAINDIR when
# that is set (the build's locale folder, for a build tree); English without
# gettext. Shares keep their point in every language ("0.1 %").
set -uo pipefail

export TEXTDOMAIN=alpha-test-demo
# shellcheck source=/dev/null
if ! . gettext.sh 2>/dev/null; then
    # The English text with its $variables filled in, as gettext.sh would.
    eval_gettext() {
        local rest=$1 text='' name
        while [[ $rest =~ ^([^\$]*)\$([A-Za-z_][A-Za-z0-9_]*)(.*)$ ]]; do
            name=${BASH_REMATCH[2]}
            text+=${BASH_REMATCH[1]}${!name-}
            rest=${BASH_REMATCH[3]}
        done
        printf '%s' "$text$rest"
    }
fi

# Named as it was started: make_mask.sh, or the package's
# alpha-test-demo-make-mask.
me=${0##*/}
# Beside this script's real file, also when it is started through a link
# (the package's alpha-test-demo-make-mask).
self=$0
[ -L "$self" ] && self=$(readlink -f -- "$self")
case $self in
*/*) source "${self%/*}/make_mask_lib.sh" ;;
*) source ./make_mask_lib.sh ;;
esac

usage_text() {
    eval_gettext "usage: \$me [-s N | --size N] [--alpha | --brightness] [--keep-levels] [--] PICTURE [MASK]"
    echo
    eval_gettext "  (MASK: alpha.ppm, or alpha.ppm in MASK when it is a directory; N: 256 by default)"
    echo
}
usage() {
    usage_text >&2
    exit 2
}
fail() {
    echo "$me: $*" >&2
    exit 1
}

size=256
way=
keep_levels=false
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
    --alpha) way=transparency && shift ;;
    --brightness) way=brightness && shift ;;
    --keep-levels) keep_levels=true && shift ;;
    -h | --help) usage_text && exit 0 ;;
    --)
        shift
        arguments+=("$@")
        break
        ;;
    -?*)
        # A file whose name starts with "-" is a file, not an option.
        [ -e "$1" ] || usage
        arguments+=("$1")
        shift
        ;;
    *)
        arguments+=("$1")
        shift
        ;;
    esac
done
[ ${#arguments[@]} -ge 1 ] && [ ${#arguments[@]} -le 2 ] || usage
picture=${arguments[0]}
mask=${arguments[1]:-alpha.ppm}
[ -d "$mask" ] && mask=${mask%/}/alpha.ppm

case $size in
'' | *[!0-9]* | 0*) fail "$(eval_gettext "the size must be a positive whole number, not \"\$size\"")" ;;
esac
if [ $((size & (size - 1))) -ne 0 ]; then
    echo "$me: $(eval_gettext "warning: \$size is not a power of two; an OpenGL 1.1 driver takes only powers of two (64, 128, 256, 512, ...)")" >&2
fi

if command -v magick >/dev/null; then
    convert=(magick)
    identify=(magick identify)
elif command -v convert >/dev/null && command -v identify >/dev/null; then
    convert=(convert)
    identify=(identify)
else
    fail "$(eval_gettext "ImageMagick is not installed (neither magick nor convert was found); install it, for instance: sudo apt-get install imagemagick")"
fi

[ -f "$picture" ] && [ -r "$picture" ] || fail "$(eval_gettext "cannot read \"\$picture\": no such file, or no permission to read it")"

kind=$(picture_kind "$picture")

case $mask in
*/*) directory=${mask%/*} ;;
*) directory=. ;;
esac
[ -n "$directory" ] || directory=/
# Everything is written beside the mask and moved over it only when complete,
# so a failure never leaves half a file in place of a good mask.
work=$(mktemp -d "$directory/.make_mask.XXXXXX" 2>/dev/null) || fail "$(eval_gettext "cannot write in \"\$directory\"")"
trap 'rm -rf "$work"' EXIT
# Absolute: ImageMagick runs inside it.
work=$(cd -- "$work" && pwd)
# ImageMagick reads its own syntax into names: a leading "-" as an option,
# "png:" as a format, %d as a frame number, [0] as a frame. It sees only
# names of its own, in the work folder, and runs there; the picture is
# copied in, keeping a plain extension.
extension=${picture##*/}
extension=${extension##*.}
extension=${extension,,}
copy=picture
[[ ${picture##*/} == *.* && $extension =~ ^[a-z0-9]+$ ]] && copy=picture.$extension
cp -- "$picture" "$work/$copy" 2>/dev/null || fail "$(eval_gettext "cannot read \"\$picture\", or cannot write in \"\$directory\"")"

# Read exactly once: the first frame, or the largest entry of an icon; a
# JPEG decoded at a reduced size (but at least N x N); SVG drawn at N x N.
read_options=(-define "jpeg:size=${size}x${size}")
source_image="${copy}[0]"
case $kind in
icon) source_image="${copy}[$(cd "$work" && largest_icon_entry "${identify[@]}" "$copy")]" ;;
svg | svgz)
    # ImageMagick's own SVG renderer misjudges sizes and draws on white.
    command -v rsvg-convert >/dev/null ||
        fail "$(eval_gettext "an SVG picture needs rsvg-convert; install it, for instance: sudo apt-get install librsvg2-bin")"
    rsvg-convert -w "$size" -h "$size" -f png -o "$work/drawn.png" "$work/$copy" 2>"$work/errors" ||
        fail "$(damaged_text "$picture" "$work/errors")"
    source_image=png:drawn.png
    ;;
esac

border=$(((size + 8) / 16))
inner=$((size - 2 * border))
# One pass makes both ways' masks and prints the figures that choose between
# them; every "name value" line is read below. +dither -posterize 256 rounds
# to the nearest of 256 levels, where -depth 8 alone would cut the fraction
# off.
figures=$(cd "$work" && "${convert[@]}" -precision 15 "${read_options[@]}" "$source_image" -auto-orient -colorspace sRGB \
    -resize "${size}x${size}!" -strip \
    \( +clone -alpha extract +dither -posterize 256 -depth 8 -flip -write pgm:transparency.pgm \
    -print 'lowest_alpha %[fx:round(minima*255)]\n' -threshold 50% \
    -print 'transparency_passing %[fx:round(mean*w*h)]\n' \
    -crop "${inner}x${inner}+${border}+${border}" +repage -print 'inner_opaque %[fx:round(mean*w*h)]\n' +delete \) \
    -background white -alpha remove -alpha off -grayscale Rec601Luma +dither -posterize 256 -depth 8 -flip \
    -print 'darkest %[fx:round(minima*255)]\nbrightest %[fx:round(maxima*255)]\n' \
    -write pgm:kept.pgm \
    \( +clone -threshold 50% -print 'kept_passing %[fx:round(mean*w*h)]\n' +delete \) \
    -auto-level +dither -posterize 256 -depth 8 -write pgm:stretched.pgm \
    -threshold 50% -print 'stretched_passing %[fx:round(mean*w*h)]\n' null: 2>"$work/errors")
status=$?

if [ $status -ne 0 ] || looks_damaged <"$work/errors"; then
    hint=$(format_hint "$kind")
    if [ -n "$hint" ]; then
        fail "$(eval_gettext "ImageMagick cannot read \"\$picture\" here: \$hint")"
    elif looks_damaged <"$work/errors" || [ "$kind" != unknown ]; then
        fail "$(damaged_text "$picture" "$work/errors")"
    fi
    # shellcheck disable=SC2034 # read by eval_gettext
    message=$(first_message <"$work/errors")
    fail "$(eval_gettext "ImageMagick cannot read \"\$picture\" as a picture: \$message")"
fi

declare -A figure
while read -r name value; do
    [ -n "$name" ] && figure[$name]=$value
done <<<"$figures"
if [ -z "${figure[stretched_passing]:-}" ]; then
    # shellcheck disable=SC2034 # read by eval_gettext
    brackets=$(in_brackets "$(first_message <"$work/errors")")
    fail "$(eval_gettext "ImageMagick gave no figures for \"\$picture\"\$brackets")"
fi
pixels=$((size * size))
transparent_inside=$((inner * inner - figure[inner_opaque]))

# The way, and why.
if [ -n "$way" ]; then
    [ $way = transparency ] && reason=$(eval_gettext "chosen with --alpha") || reason=$(eval_gettext "chosen with --brightness")
elif [ $((transparent_inside * 100)) -ge $((inner * inner)) ]; then
    way=transparency
    share=$(percent "$transparent_inside" $((inner * inner)))
    reason=$(eval_gettext "the transparent part is a shape: \$share % of the inner picture")
else
    way=brightness
    if [ "${figure[lowest_alpha]}" -eq 255 ]; then
        reason=$(eval_gettext "no transparency")
    else
        share=$(percent "$transparent_inside" $((inner * inner)))
        reason=$(eval_gettext "transparent only at the edges or in a few pixels: \$share %")
    fi
fi

darkest=${figure[darkest]}
brightest=${figure[brightest]}
# shellcheck disable=SC2034 # read by eval_gettext
levels="$darkest–$brightest" full_levels=0–255
if [ $way = transparency ]; then
    chosen=transparency
elif [ "$darkest" -eq "$brightest" ]; then
    chosen=kept
    reason+="; $(eval_gettext "one grey throughout (\$darkest), left as it is")"
elif $keep_levels; then
    chosen=kept
    reason+="; $(eval_gettext "levels kept at \$levels")"
elif [ "$darkest" -eq 0 ] && [ "$brightest" -eq 255 ]; then
    chosen=kept
    reason+="; $(eval_gettext "levels \$full_levels already")"
else
    chosen=stretched
    reason+="; $(eval_gettext "levels stretched from \$levels to \$full_levels")"
fi
passing=${figure[${chosen}_passing]}

chmod '=rw' "$work/$chosen.pgm" && mv -f "$work/$chosen.pgm" "$mask" || fail "$(eval_gettext "cannot write \"\$mask\"")"
echo "$me: $(eval_gettext "wrote \$mask (\$size x \$size) from \$picture")"
if [ $way = transparency ]; then
    way_name=$(eval_gettext "transparency")
else
    way_name=$(eval_gettext "brightness")
fi
echo "$me: $way_name ($reason)"
# shellcheck disable=SC2034 # read by eval_gettext
share=$(percent "$passing" $pixels)
echo "$me: $(eval_gettext "\$share % of the mask passes at the start threshold 0.5")"
if [ "$passing" -eq 0 ]; then
    echo "$me: $(eval_gettext "warning: nothing will be drawn at the start threshold")" >&2
elif [ "$passing" -eq $pixels ]; then
    echo "$me: $(eval_gettext "warning: all of the disc will be drawn at the start threshold")" >&2
fi
exit 0
