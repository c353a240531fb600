#!/bin/bash
# The Windows zip as a user meets it: one folder alpha_test_demo-VERSION with
# the two programs, the sample, the release's page as alpha_test_demo.html,
# README.txt (which sends the user to the page for a mask of their own and
# says where alpha.ppm is looked for), its German twin LIESMICH.txt and
# LICENSE.txt in CR LF; unzipped into a path with spaces, check_mask.exe
# passes the sample, explains a faulty mask in German under a German locale
# and in English otherwise, and
# alpha_test_demo.exe started in its own folder (as a double-click starts it)
# under Wine shows the sample disc and ends on ESC with 0.
#   check_windows_zip.sh ZIP VERSION WINEPREFIX PAGE.html
set -euo pipefail
source "$(dirname "$0")/virtual_display.sh"
# The helpers' English, whatever the language of the one who runs this; the
# German checks set their own.
export LC_ALL=C.UTF-8
zip=$(realpath "$1")
version=$2
export WINEPREFIX=$3 WINEDEBUG=-all
page=$(realpath "$4")
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

echo "-- contents"
folder=alpha_test_demo-$version
expected=$(printf '%s\n' "$folder/" "$folder/"{LICENSE.txt,LIESMICH.txt,README.txt,alpha.ppm,alpha_test_demo.exe,alpha_test_demo.html,check_mask.exe} | sort)
actual=$(unzip -Z1 "$zip" | sort)
[ "$actual" = "$expected" ] || fail "the zip holds
$actual
not
$expected"
place="$work/My Downloads/alpha test demo"
mkdir -p "$place"
unzip -q "$zip" -d "$place"
for text in README.txt LIESMICH.txt LICENSE.txt; do
    lines=$(wc -l <"$place/$folder/$text")
    crlf=$(grep -c $'\r$' "$place/$folder/$text" || true)
    [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || fail "$text: $crlf of its $lines lines end in CR LF"
done
grep -q "alpha_test_demo $version" "$place/$folder/README.txt" || fail "README.txt does not name version $version"
grep -q "alpha_test_demo $version für Windows" "$place/$folder/LIESMICH.txt" ||
    fail "LIESMICH.txt is not the German read-me of version $version in UTF-8"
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
wo=$(sed -n '/^Wo alpha.ppm gesucht wird/,/^Tasten/p' "$place/$folder/LIESMICH.txt")
for words in 'Ordner, in dem es gestartet' 'no ppm image' 'keine lesbare alpha.ppm' 'Eingabeaufforderung'; do
    grep -qF "$words" <<<"$wo" || fail "LIESMICH.txt's \"Wo alpha.ppm gesucht wird\" does not say \"$words\""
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

echo "-- check_mask.exe in German and in English"
# Wine takes Windows' display language from the Unix locale: de_DE.UTF-8,
# made here where the system has none.
mkdir -p "$work/locales"
localedef -c -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >/dev/null 2>&1 || true
printf 'P5\n# comment\n4 4\n255\nABCDEFGHIJKLMNOP' >"$work/comment.ppm"
for lang in de_DE.UTF-8 C.UTF-8; do
    (cd "$work" && env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH="$work/locales" LANG=$lang \
        wine "$place/$folder/check_mask.exe" comment.ppm) >"$work/advice_$lang" 2>&1 &&
        fail "check_mask.exe takes a mask with a comment line"
done
for said in 'Das Programm gibt aus:' 'Breite: eine Kommentarzeile "# comment" bei Byte 3 (Zeile 2)' \
    'mit der Seite alpha_test_demo.html neben diesem Programm neu erzeugen' '4 Zeilen "ppm format error"'; do
    grep -qF "$said" "$work/advice_de_DE.UTF-8" ||
        fail "check_mask.exe under de_DE.UTF-8 does not say \"$said\": $(cat "$work/advice_de_DE.UTF-8")"
done
grep -qF 'width: a comment line "# comment" at byte 3 (line 2)' "$work/advice_C.UTF-8" ||
    fail "check_mask.exe under C.UTF-8 does not speak English: $(cat "$work/advice_C.UTF-8")"

echo "-- alpha_test_demo.exe started in its folder"
expect_demo_on_sample "$place/$folder" wine alpha_test_demo.exe
echo "zip: ok"
