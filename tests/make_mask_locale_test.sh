#!/bin/bash
# make_mask.sh under LC_ALL=de_DE.UTF-8 writes its share with a point, as
# check_mask does: its share line is check_mask's for the mask it wrote, and
# both say the 0.5 % and 99.5 % of two masks as "0.5" and "99.5". Where the
# system has no German locale, one is made for the test (localedef). mawk,
# Debian's default awk, stands in for awk where it is installed: its printf
# follows the locale's decimal sign.
# Usage: make_mask_locale_test.sh MAKE_MASK_SCRIPT CHECK_MASK
set -uo pipefail
script=$1
check_mask=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$*" >&2
    exit 1
}

if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    localedef -i de_DE -f UTF-8 "$work/de_DE.UTF-8" || fail "cannot make the locale de_DE.UTF-8 (localedef)"
    export LOCPATH=$work
fi
if command -v mawk >/dev/null; then
    mkdir "$work/bin" && ln -s "$(command -v mawk)" "$work/bin/awk"
    export PATH=$work/bin:$PATH
fi
[ "$(LC_ALL=de_DE.UTF-8 env printf "%.1f" 0.5 2>/dev/null)" = "0,5" ] || fail "the locale de_DE.UTF-8 does not take effect"

cd "$work" || exit 1
# 1024 x 1024 with a white square of 72 x 72 (0.49 %), and its negative.
convert -size 1024x1024 xc:black -fill white -draw 'rectangle 0,0 71,71' -depth 8 few.png &&
    convert few.png -negate many.png || fail "ImageMagick cannot make the pictures"
for case in few:0.5 many:99.5; do
    picture=${case%%:*}
    export CHECK_MASK=$check_mask
    said=$(LC_ALL=de_DE.UTF-8 bash "$script" -s 1024 --brightness --keep-levels "$picture.png" "$picture.pgm" 2>&1) ||
        fail "make_mask.sh failed on $picture.png: $said"
    line=$(grep ' % of the mask passes' <<<"$said")
    expected="make_mask.sh: ${case#*:} % of the mask passes at the start threshold 0.5"
    [ "$line" = "$expected" ] || fail "make_mask.sh under de_DE.UTF-8 says \"$line\", not \"$expected\""
    checked=$(LC_ALL=de_DE.UTF-8 "$check_mask" "$picture.pgm" | grep 'passes at the start threshold')
    [ "make_mask.sh: ${checked%.}" = "$line" ] || fail "check_mask says \"$checked\", make_mask.sh \"$line\""
done
echo "make_mask.sh's share under de_DE.UTF-8 is check_mask's"
