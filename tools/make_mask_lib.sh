# shellcheck shell=bash
# Sourced by make_mask.sh: what it needs to know of a picture file and of
# ImageMagick's messages, and how it writes a share.

# The kind of picture, from its first bytes (and, for SVGZ and GIMP's brushes
# and patterns, its name): svg, svgz, icon (ICO), icns, pdf, gimp, raster (a
# format ImageMagick decodes itself), or unknown.
picture_kind() {
    local head lower=${1,,}
    head=$(LC_ALL=C head -c 4096 -- "$1" 2>/dev/null | LC_ALL=C tr -c '[:print:]' '.')
    case $head in
    '.PNG'* | 'GIF8'* | 'BM'* | 'II*.'* | 'MM.*'* | 'RIFF'????'WEBP'* | 'P'[1-7]*) echo raster && return ;;
    '%PDF'*) echo pdf && return ;;
    'icns'*) echo icns && return ;;
    'gimp xcf'*) echo gimp && return ;;
    ?????????????????????'GIMP'* | ?????????????????????'GPAT'*) echo gimp && return ;;
    '....'*) [ "$(LC_ALL=C head -c 4 -- "$1" | od -An -tx1 | tr -d ' \n')" = 00000100 ] && echo icon && return ;;
    esac
    if [ "$(LC_ALL=C head -c 3 -- "$1" | od -An -tx1 | tr -d ' \n')" = ffd8ff ]; then
        echo raster
    elif [[ $head == *'<svg'* ]]; then
        echo svg
    elif [[ $lower == *.svgz ]] && [ "$(LC_ALL=C head -c 2 -- "$1" | od -An -tx1 | tr -d ' \n')" = 1f8b ]; then
        echo svgz
    elif [[ $lower == *.xcf || $lower == *.gbr || $lower == *.gih || $lower == *.pat ]]; then
        echo gimp
    else
        echo unknown
    fi
}

# The scene number of an icon's largest entry: largest_icon_entry COMMAND... FILE
largest_icon_entry() {
    "${@:1:$#-1}" -format '%p %w %h\n' "${@: -1}" 2>/dev/null |
        awk 'BEGIN { best = 0; area = -1 } $2 * $3 > area { area = $2 * $3; best = $1 } END { print best }'
}

# ImageMagick's first message that says something of the picture, without
# the program's name and the source position: first_message <ERRORS
first_message() {
    grep -vE 'no images defined|image sequence is required' |
        sed -n '1{s/^[a-z]*: //; s/ @ [a-z]*\/[^ ]*$//; s/\.$//; p; q}'
}

# " (TEXT)", or nothing when TEXT is empty.
in_brackets() {
    [ -z "$1" ] || echo " ($1)"
}

# Whether ImageMagick's messages say that the data is cut short or corrupt.
# Stray bytes between a JPEG's markers, common from cameras, harm nothing.
looks_damaged() {
    grep -viE 'extraneous bytes' |
        grep -qiE 'premature|corrupt|truncat|insufficient image data|unexpected end|crc error|read exception|incomplete|damaged|failed to read|can not read'
}

# What to do with a picture ImageMagick here does not read: format_hint KIND
format_hint() {
    case $1 in
    gimp) eval_gettext "GIMP's own files (XCF, brushes .gbr, patterns .pat) are not read here; open it in GIMP and export it as PNG (File > Export As, picture.png)" ;;
    icns) eval_gettext "ImageMagick does not read Apple icons; take their pictures out with icns2png -x FILE.icns (package icnsutils) and use the largest PNG" ;;
    pdf) eval_gettext "PDF is blocked by the system's ImageMagick policy; make a PNG of its first page with pdftoppm -png -r 150 -singlefile FILE.pdf page (package poppler-utils), then use page.png" ;;
    esac
}

# That PICTURE looks damaged, with ImageMagick's or rsvg-convert's first
# message: damaged_text PICTURE ERRORS
# shellcheck disable=SC2034 # picture and brackets: read by eval_gettext
damaged_text() {
    local picture=$1 brackets
    brackets=$(in_brackets "$(first_message <"$2")")
    eval_gettext "\"\$picture\" looks damaged or incomplete\$brackets; the mask is left as it was"
}

# COUNT of TOTAL in per cent, by the share rule in make_mask.sh's opening
# comment (check_mask and the page write it alike), with a point in every
# language: percent COUNT TOTAL
percent() {
    LC_ALL=C awk -v count="$1" -v total="$2" 'BEGIN {
        p = 100 * count / total
        if (count == 0 || count == total) { printf "%d", p; exit }
        if (p < 1 || p > 99) {
            t = int(p * 10 + 0.5) / 10
            if (t < 0.1) t = 0.1
            if (t > 99.9) t = 99.9
            printf "%.1f", t
            exit
        }
        printf "%d", int(p + 0.5)
    }'
}
