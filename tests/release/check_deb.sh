#!/bin/bash
# The Debian package as a user meets it: lintian and desktop-file-validate
# find nothing; installed with apt, its files are in their places, the page is
# the release's page, the README in its documentation folder and its manual
# pages render and name the page, its menu entry's command run in the entry's
# folder shows the sample disc and ESC ends it with 0; under a German locale
# the helpers speak German, man -L de finds the German pages and the menu
# entry has its German keys; removed with --purge, none of its files are left.
#   check_deb.sh PACKAGE.deb PAGE.html
set -euo pipefail
source "$(dirname "$0")/virtual_display.sh"
# waiting_apt_get: apt-get that waits for another apt to finish.
source "$(dirname "$0")/../../tools/require_packages.sh"
# The helpers' English, whatever the language of the one who runs this; the
# German checks set their own.
export LC_ALL=C.UTF-8
deb=$(realpath "$1")
page=$(realpath "$2")
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

echo "-- lintian"
# Its notes (I:) are shown but pass; it warns about running as root on stderr.
lintian --display-info --fail-on error,warning "$deb" 2>/dev/null || fail "lintian reports errors or warnings on $deb"

echo "-- apt-get install"
DEBIAN_FRONTEND=noninteractive waiting_apt_get install -y -qq "$deb" >"$work/apt" 2>&1 ||
    fail "apt-get install $deb fails: $(cat "$work/apt")"
# A failed check leaves no package behind either.
on_exit 'dpkg -s alpha-test-demo >/dev/null 2>&1 && waiting_apt_get remove --purge -y -qq alpha-test-demo >/dev/null 2>&1'
dpkg -L alpha-test-demo >"$work/installed"
for path in /usr/games/alpha_test_demo /usr/bin/alpha-test-demo-check-mask /usr/bin/alpha-test-demo-make-mask; do
    [ -x "$path" ] || fail "$path is not an installed program"
done
for path in /usr/share/alpha-test-demo/alpha.ppm /usr/share/applications/alpha-test-demo.desktop \
    /usr/share/man/man6/alpha_test_demo.6.gz /usr/share/man/man1/alpha-test-demo-check-mask.1.gz \
    /usr/share/man/man1/alpha-test-demo-make-mask.1.gz /usr/share/doc/alpha-test-demo/copyright \
    /usr/share/doc/alpha-test-demo/changelog.gz /usr/share/icons/hicolor/48x48/apps/alpha-test-demo.png \
    /usr/share/alpha-test-demo/alpha_test_demo.html /usr/share/doc/alpha-test-demo/README \
    /usr/share/locale/de/LC_MESSAGES/alpha-test-demo.mo /usr/share/man/de/man6/alpha_test_demo.6.gz \
    /usr/share/man/de/man1/alpha-test-demo-check-mask.1.gz /usr/share/man/de/man1/alpha-test-demo-make-mask.1.gz; do
    [ -f "$path" ] || fail "$path is not installed"
done
cmp -s /usr/share/alpha-test-demo/alpha_test_demo.html "$page" ||
    fail "/usr/share/alpha-test-demo/alpha_test_demo.html is not the release's page $page"
readme=/usr/share/doc/alpha-test-demo/README
for words in 'Alpha Test Demo' alpha_test_demo.html 'Save alpha.ppm' alpha-test-demo-make-mask \
    alpha-test-demo-check-mask 'no ppm image' 'started in'; do
    grep -qF "$words" "$readme" || fail "$readme does not say \"$words\""
done
for program in /usr/games/alpha_test_demo /usr/bin/alpha-test-demo-check-mask; do
    file "$program" | grep -q ', stripped' || fail "$program is not stripped"
done
alpha-test-demo-check-mask /usr/share/alpha-test-demo/alpha.ppm >/dev/null ||
    fail "alpha-test-demo-check-mask finds fault with the installed sample"
# The installed make-mask, started through its link from elsewhere, makes a
# mask that the installed checker takes.
(cd "$work" && convert -size 64x64 gradient:black-white picture.png &&
    alpha-test-demo-make-mask picture.png >"$work/make_mask_output" 2>&1 &&
    alpha-test-demo-check-mask alpha.ppm >/dev/null) ||
    fail "alpha-test-demo-make-mask does not make a mask the checker takes: $(cat "$work/make_mask_output")"

# The helpers name themselves as installed, print their usage when asked, and
# the checker's advice names the package's own mask maker and page.
for helper in alpha-test-demo-check-mask alpha-test-demo-make-mask; do
    for option in --help -h; do
        "$helper" "$option" >"$work/usage" 2>&1 || fail "$helper $option ends with a fault: $(cat "$work/usage")"
        grep -q "^usage: $helper " "$work/usage" || fail "$helper $option prints no usage of its own: $(cat "$work/usage")"
    done
done
grep -q '^alpha-test-demo-make-mask: wrote alpha.ppm' "$work/make_mask_output" ||
    fail "alpha-test-demo-make-mask does not name itself: $(cat "$work/make_mask_output")"
printf 'P6\n1 1\n255\nabc' >"$work/colour.ppm"
alpha-test-demo-check-mask "$work/colour.ppm" >"$work/advice" 2>&1 && fail "alpha-test-demo-check-mask takes a colour file"
grep -q 'remake the mask with alpha-test-demo-make-mask or the page /usr/share/alpha-test-demo/alpha_test_demo.html' \
    "$work/advice" || fail "alpha-test-demo-check-mask does not name the package's mask makers: $(cat "$work/advice")"
! grep -q 'tools/make_mask.sh' "$work/advice" || fail "alpha-test-demo-check-mask names a script the package does not have"

echo "-- desktop entry and manual page"
entry=/usr/share/applications/alpha-test-demo.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate finds fault with $entry"
for page in /usr/share/man/man6/alpha_test_demo.6.gz /usr/share/man/man1/alpha-test-demo-{check,make}-mask.1.gz; do
    man --warnings -l "$page" >"$work/page" 2>"$work/page_warnings" || fail "man -l cannot render $page"
    [ ! -s "$work/page_warnings" ] || fail "man warns about $page: $(cat "$work/page_warnings")"
    grep -q 'alpha.ppm' "$work/page" || fail "$page, rendered, does not mention alpha.ppm"
done
for page in /usr/share/man/man6/alpha_test_demo.6.gz /usr/share/man/man1/alpha-test-demo-make-mask.1.gz; do
    MANWIDTH=100 man -l "$page" 2>/dev/null | grep -q '/usr/share/alpha-test-demo/alpha_test_demo.html' ||
        fail "$page does not name the page /usr/share/alpha-test-demo/alpha_test_demo.html"
done
man -l /usr/share/man/man6/alpha_test_demo.6.gz 2>/dev/null | tr -s ' \n' ' ' | grep -q 'no ppm image.*started in' ||
    fail "alpha_test_demo(6) does not say what \"no ppm image\" means" 

echo "-- in German"
# de_DE.UTF-8 made for the check, where the system has none.
mkdir -p "$work/locales"
localedef -c -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >/dev/null 2>&1 || true
german() {
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH="$work/locales" LANG=de_DE.UTF-8 "$@"
}
printf 'P5\n# comment\n4 4\n255\nABCDEFGHIJKLMNOP' >"$work/comment.ppm"
german alpha-test-demo-check-mask "$work/comment.ppm" >"$work/german" 2>&1 &&
    fail "alpha-test-demo-check-mask takes a mask with a comment line"
for said in 'Breite: eine Kommentarzeile "# comment" bei Byte 3 (Zeile 2)' \
    'die Maske mit alpha-test-demo-make-mask oder der Seite /usr/share/alpha-test-demo/alpha_test_demo.html neu'; do
    grep -qF "$said" "$work/german" || fail "alpha-test-demo-check-mask in German does not say \"$said\": $(cat "$work/german")"
done
(cd "$work" && german alpha-test-demo-make-mask picture.png) >"$work/german" 2>&1 ||
    fail "alpha-test-demo-make-mask in German fails: $(cat "$work/german")"
grep -q '^alpha-test-demo-make-mask: alpha.ppm (256 x 256) aus picture.png geschrieben' "$work/german" ||
    fail "alpha-test-demo-make-mask does not speak German: $(cat "$work/german")"
for page in alpha_test_demo alpha-test-demo-check-mask alpha-test-demo-make-mask; do
    man -L de -w "$page" 2>/dev/null | grep -q "^/usr/share/man/de/" || fail "man -L de does not find the German $page"
    man --warnings -L de "$page" >"$work/page" 2>"$work/page_warnings" || fail "man -L de cannot render $page"
    [ ! -s "$work/page_warnings" ] || fail "man warns about the German $page: $(cat "$work/page_warnings")"
    grep -q 'BESCHREIBUNG' "$work/page" || fail "the German $page has no BESCHREIBUNG"
done
MANWIDTH=100 man -L de alpha_test_demo 2>/dev/null | tr -s ' \n' ' ' | grep -q 'no ppm image die Maskendatei' ||
    fail "the German alpha_test_demo(6) does not say what \"no ppm image\" means"
for key in 'Name\[de\]' 'Comment\[de\]' 'Keywords\[de\]'; do
    grep -q "^$key=." "$entry" || fail "$entry has no $key"
done

echo "-- started as the menu entry says"
field() { sed -n "s/^$1=//p" "$entry"; }
directory=$(field Path)
command=$(field Exec)
[ "$(field Terminal)" = true ] || fail "the entry does not start the program in a terminal"
start_virtual_display
# A menu splits Exec into words and runs it in Path; the terminal it opens
# is the console file here.
# shellcheck disable=SC2086 # the words of Exec, as the menu splits them
expect_demo_on_sample "$directory" $command

echo "-- apt-get remove --purge"
DEBIAN_FRONTEND=noninteractive waiting_apt_get remove --purge -y -qq alpha-test-demo >"$work/apt" 2>&1 ||
    fail "apt-get remove --purge fails: $(cat "$work/apt")"
while read -r path; do
    [ -e "$path" ] || continue
    # Directories that other packages share (/usr/share/man/man6, ...) stay.
    [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
    fail "$path is left after the package was purged"
done <"$work/installed"
echo "deb: ok"
