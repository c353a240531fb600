# shellcheck shell=bash
# Pictures the mask tools' tests make with ImageMagick, sourced by the C++
# and the browser tests alike: NAME [OPTIONS...] FILE writes FILE, in the
# format of its extension, with ImageMagick's options applied last.

# convert's arguments, the last of them the file to write. ImageMagick writes
# a file of a fixed name, then moved to the one given, so that the name is
# taken as it is (%d, [0], a leading -). Not through a pipe: ImageMagick 7's
# -fx prints a line of its own on standard output.
convert_to() {
    local file=${*: -1}
    convert "${@:1:$#-1}" "${file##*.}:convert_to.part" && mv -- convert_to.part "$file"
}

# 64 x 64, black, with the upper half white.
top_white() {
    convert_to -size 64x64 xc:black -size 64x32 xc:white -gravity north -composite "$@"
}

# 64 x 64, black, with the left half white.
left_white() {
    convert_to -size 64x64 xc:black -size 32x64 xc:white -gravity west -composite "$@"
}

# 64 x 64, black, with the lower half transparent: its brightness would cut
# it all, its transparency keeps the upper half.
lower_half_transparent() {
    convert_to -size 64x64 xc:black -alpha set -size 64x32 xc:none -gravity south -compose copy -composite "$@"
}
