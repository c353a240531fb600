#!/bin/bash
# Every relative link in the project's Markdown files leads somewhere: the
# file or folder is there, and a #anchor is one that GitHub makes for a
# heading of the Markdown file it points into.
#   bash tests/docs_links_test.sh [SOURCE_DIR, default the project's root]
set -euo pipefail
export LC_ALL=C.UTF-8
cd "${1:-$(dirname "$0")/..}"

# A Markdown file without its fenced code blocks and code spans.
prose() {
    awk '/^ *(```|~~~)/ { fenced = !fenced; next } !fenced { gsub(/`[^`]*`/, ""); print }' "$1"
}

# GitHub's anchors for a Markdown file's headings, one a line: lower case,
# only letters, digits, spaces, hyphens and underscores kept, spaces as
# hyphens; a repeated one gets -1, -2, ...
anchors() {
    prose "$1" | sed -nE 's/^#{1,6} +//p' | sed -E 's/.*/\L&/; s/[^[:alnum:] _-]//g; s/ /-/g' |
        awk '{ n = seen[$0]++; print (n ? $0 "-" n : $0) }'
}

broken=0
while IFS= read -r -d '' page; do
    while IFS= read -r target; do
        path=${target%%#*}
        anchor=
        [[ $target == *#* ]] && anchor=${target#*#}
        file=$page
        [ -n "$path" ] && file=$(dirname "$page")/$path
        if [ ! -e "$file" ]; then
            echo "$page: $target: no such file" >&2
            broken=1
        elif [ -n "$anchor" ] && [[ $file == *.md ]] && ! anchors "$file" | grep -qxF -- "$anchor"; then
            echo "$page: $target: no heading with that anchor in $file" >&2
            broken=1
        fi
    done < <(prose "$page" | grep -oE '\]\([^) ]+\)|(src|href)="[^"]+"' | sed -E 's/^\]\(//; s/\)$//; s/^(src|href)="//; s/"$//' |
        grep -vE '^[a-zA-Z][a-zA-Z0-9+.-]*:' || true)
done < <(find . \( -name .git -o -name node_modules -o -name 'build*' -o -name dist \) -prune -o -name '*.md' -print0)
exit $broken
