#!/bin/bash
# Remakes the tools' translation template po/alpha-test-demo.pot from the
# sources named in po/POTFILES and merges it into each language's po/LANG.po
# (po/LINGUAS), whose new and changed texts then want translating.
#   bash tools/update_po.sh [--check]
# --check changes nothing: it fails when the template is out of date with the
# sources, or when a catalogue misses a translation or holds a fuzzy one.
set -euo pipefail
cd "$(dirname "$0")/.."

domain=alpha-test-demo
template=po/$domain.pot
mapfile -t sources < <(grep -v '^#' po/POTFILES)
mapfile -t languages < <(grep -v '^#' po/LINGUAS)

# xgettext takes each source's language from its extension.
make_template() {
    xgettext --from-code=UTF-8 --add-location=file --keyword=_ --keyword=translatePlural:1,2 --add-comments=TRANSLATORS: \
        --package-name="$domain" --msgid-bugs-address=alpha-test-demo@example.org --sort-by-file \
        -o "$1" -- "${sources[@]}"
}
# The template without the line that only says when it was made.
undated() {
    grep -v '^"POT-Creation-Date:' "$1"
}

if [ "${1:-}" != --check ]; then
    make_template "$template"
    for language in "${languages[@]}"; do
        msgmerge --quiet --add-location=file --update --backup=none "po/$language.po" "$template"
    done
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
make_template "$work/fresh.pot"
if ! diff -u <(undated "$template") <(undated "$work/fresh.pot") >"$work/diff"; then
    echo "$template is out of date with the sources; run tools/update_po.sh:" >&2
    cat "$work/diff" >&2
    status=1
fi
for language in "${languages[@]}"; do
    catalogue=po/$language.po
    # Every text of the sources is there, translated and not fuzzy.
    msgcmp "$catalogue" "$work/fresh.pot" || status=1
    statistics=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$catalogue" 2>&1) || status=1
    echo "$catalogue: $statistics"
    case $statistics in
    *fuzzy* | *untranslated*) echo "$catalogue: not every text is translated" >&2 && status=1 ;;
    esac
done
exit $status
