#!/bin/bash
# The Windows zip as a user meets it: one folder alpha_test_demo-VERSION with
# the two programs, the sample, the release's page as alpha_test_demo.html,
# README.txt (which sends the user to the page for a mask of their own and
# says where alpha.ppm is looked for) and LICENSE.txt in CR LF; unzipped
# into a path with spaces, check_mask.exe passes the sample, and
# alpha_test_demo.exe started in its own folder (as a double-click starts it)
# under Wine shows the sample disc and ends on ESC with 0.
#   check_windows_zip.sh ZIP VERSION WINEPREFIX PAGE.html
set -euo pipefail
source "$(dirname "$0")/virtual_display.sh"
zip=$(realpath "$1")
version=$2
export WINEPREFIX=$3 WINEDEBUG=-all
page=$(realpath "$4")
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

echo "-- contents"
folder=alpha_test_demo-$version
expected=$(printf '%s\n' "$folder/" "$folder/"{LICENSE.txt,README.txt,alpha.ppm,alpha_test_demo.exe,alpha_test_demo.html,check_mask.exe} | sort)
actual=$(unzip -Z1 "$zip" | sort)
[ "$actual" = "$expected" ] || fail "the zip holds
$actual
not
$expected"
place="$work/My Downloads/alpha test demo"
mkdir -p "$place"
unzip -q "$zip" -d "$place"
for text in README.txt LICENSE.txt; do
    lines=$(wc -l <"$place/$folder/$text")
    crlf=$(grep -c $'\r$' "$place/$folder/$text" || true)
    [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || fail "$text: $crlf of its $lines lines end in CR LF"
done
grep -q "alpha_test_demo $version" "$place/$folder/README.txt" || fail "README.txt does not name version $version"
cmp -s "$place/$folder/alpha_test_demo.html" "$page" || fail "alpha_test_demo.html is not the release's page $page"
# The mask of one's own: the page first, ImageMagick the other way.
own=$(sed -n '/^Your own mask/,/^Licence/p' "$place/$folder/README.txt")
for words in 'Open alpha_test_demo.html' 'drop a picture' 'Save alpha.ppm' 'beside alpha_test_demo.exe' \
    'Make a clean mask' magick; do
    grep -qF "$words" <<<"$own" || fail "README.txt's \"Your own mask\" does not say \"$words\""
done
where=$(sed -n '/^Where alpha.ppm is looked for/,/^Keys/p' "$place/$folder/README.txt")
for words in 'folder it is started in' 'no ppm image' 'command prompt'; do
    grep -qF "$words" <<<"$where" || fail "README.txt's \"Where alpha.ppm is looked for\" does not say \"$words\""
done

bash "$(dirname "$0")/../../tools/make_wine_prefix.sh" "$WINEPREFIX"

# Wine's first process picks the display for all that follow: it is the
# virtual one from the start.
start_virtual_display
on_exit 'wineserver -k 2>/dev/null; wineserver -w'

echo "-- check_mask.exe on the sample"
(cd "$place/$folder" && wine check_mask.exe alpha.ppm) >"$work/check" 2>&1 ||
    fail "check_mask.exe finds fault with the sample: $(cat "$work/check")"
grep -q 'Sizes the program uses: 256 x 256' "$work/check" || fail "check_mask.exe says: $(cat "$work/check")"

echo "-- alpha_test_demo.exe started in its folder"
expect_demo_on_sample "$place/$folder" wine alpha_test_demo.exe
echo "zip: ok"
