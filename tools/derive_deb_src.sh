#!/bin/bash
# Derives deb-src entries from the deb entries that apt already uses, so that
# apt-get source fetches from the same mirror, release and components:
#   bash tools/derive_deb_src.sh APT_DIR CODENAME OUT_DIR
# reads APT_DIR/sources.list, APT_DIR/sources.list.d/*.list (one-line form)
# and APT_DIR/sources.list.d/*.sources (deb822 form), takes the entries of the
# release CODENAME (suites CODENAME and CODENAME-*, e.g. bookworm-updates),
# and writes the deb-src twins of those not yet there to
# OUT_DIR/alpha-test-demo-src.list and OUT_DIR/alpha-test-demo-src.sources,
# each in the form of the entries it comes from. Prints one line per added
# entry; exits 1 when there is nothing to add.
set -euo pipefail

apt_dir=$1
codename=$2
out_dir=$3
list=$out_dir/alpha-test-demo-src.list
sources=$out_dir/alpha-test-demo-src.sources

one_line_files=()
[ -f "$apt_dir/sources.list" ] && one_line_files+=("$apt_dir/sources.list")
deb822_files=()
for file in "$apt_dir"/sources.list.d/*; do
    case $file in
        "$list" | "$sources") ;;
        *.list) one_line_files+=("$file") ;;
        *.sources) deb822_files+=("$file") ;;
    esac
done

rm -f "$list" "$sources"
# Each file is read marked with its form, by an awk assignment before it.
files=()
for file in "${one_line_files[@]+"${one_line_files[@]}"}"; do files+=(form=line "$file"); done
for file in "${deb822_files[@]+"${deb822_files[@]}"}"; do files+=(form=deb822 "$file"); done
[ ${#files[@]} -gt 0 ] || exit 1
awk -v codename="$codename" -v list="$list" -v sources="$sources" '
function release_suite(suite) { return suite == codename || index(suite, codename "-") == 1 }
function key(uri, suite, component) { sub(/\/+$/, "", uri); return uri " " suite " " component }
# Of the components given, those with no deb-src entry yet for uri and suite.
function missing(uri, suite, components,   list, n, i, result) {
    n = split(components, list, /[ \t]+/)
    result = ""
    for (i = 1; i <= n; ++i) if (list[i] != "" && !(key(uri, suite, list[i]) in have)) result = result " " list[i]
    return substr(result, 2)
}
function mark(uri, suite, components,   list, n, i) {
    n = split(components, list, /[ \t]+/)
    for (i = 1; i <= n; ++i) if (list[i] != "") have[key(uri, suite, list[i])] = 1
}
FNR == 1 { end_stanza() }

# One-line form: deb [options] uri suite [component ...], "#" starts a comment.
form == "line" {
    line = $0
    sub(/#.*/, "", line)
    n = split(line, word, /[ \t]+/)
    first = (word[1] == "") ? 2 : 1
    type = word[first]
    if (type != "deb" && type != "deb-src") next
    options = ""
    i = first + 1
    if (substr(word[i], 1, 1) == "[") {
        options = word[i]
        while (word[i] !~ /\]$/ && i < n) options = options " " word[++i]
        options = options " "
        ++i
    }
    uri = word[i]; suite = word[i + 1]
    components = ""
    for (j = i + 2; j <= n; ++j) if (word[j] != "") components = components " " word[j]
    if (type == "deb-src") { mark(uri, suite, components); next }
    if (!release_suite(suite)) next
    ++line_count
    line_options[line_count] = options; line_uri[line_count] = uri; line_suite[line_count] = suite
    line_components[line_count] = components; line_from[line_count] = FILENAME
    next
}

# deb822 form: stanzas of "Field: value" lines, continuation lines start with
# white space, stanzas end at a blank line.
form == "deb822" && /^#/ { next }
form == "deb822" && /^[ \t]*$/ { end_stanza(); next }
form == "deb822" && /^[ \t]/ { if (keep_field) rest = rest "\n" $0; next }
form == "deb822" {
    field = tolower(substr($0, 1, index($0, ":") - 1))
    value = substr($0, index($0, ":") + 1)
    gsub(/^[ \t]+|[ \t]+$/, "", value)
    keep_field = 0
    if (!in_stanza) stanza_file = FILENAME
    in_stanza = 1
    if (field == "types") types = " " value " "
    else if (field == "uris") uris = value
    else if (field == "suites") suites = value
    else if (field == "components") { components = value; gsub(/[ \t]+/, " ", components) }
    else if (field == "enabled") enabled = tolower(value)
    else { rest = rest "\n" $0; keep_field = 1 }
    next
}
function end_stanza(   u, s, uri_count, suite_count, uri_list, suite_list, picked) {
    if (!in_stanza) return
    uri_count = split(uris, uri_list, /[ \t]+/)
    suite_count = split(suites, suite_list, /[ \t]+/)
    if (enabled != "no" && index(types, " deb-src ")) {
        for (u = 1; u <= uri_count; ++u) for (s = 1; s <= suite_count; ++s) mark(uri_list[u], suite_list[s], components)
    }
    if (enabled != "no" && index(types, " deb ")) {
        picked = ""
        for (s = 1; s <= suite_count; ++s) if (release_suite(suite_list[s])) picked = picked " " suite_list[s]
        if (picked != "") {
            ++stanza_count
            stanza_uris[stanza_count] = uris
            stanza_suites[stanza_count] = substr(picked, 2)
            stanza_components[stanza_count] = components
            stanza_rest[stanza_count] = rest
            stanza_from[stanza_count] = stanza_file
        }
    }
    in_stanza = 0; types = ""; uris = ""; suites = ""; components = ""; enabled = ""; rest = ""; keep_field = 0
}

function write_stanza(i, uris, suites, components) {
    if (stanzas_written++) print "" > sources
    print "Types: deb-src\nURIs: " uris "\nSuites: " suites "\nComponents: " components stanza_rest[i] > sources
    print "added to " sources ": deb-src " uris " " suites " " components " (from " stanza_from[i] ")"
    ++added
}

END {
    end_stanza()
    for (i = 1; i <= line_count; ++i) {
        wanted = missing(line_uri[i], line_suite[i], line_components[i])
        if (wanted == "") continue
        mark(line_uri[i], line_suite[i], wanted)
        entry = "deb-src " line_options[i] line_uri[i] " " line_suite[i] " " wanted
        print entry > list
        print "added to " list ": " entry " (from " line_from[i] ")"
        ++added
    }
    for (i = 1; i <= stanza_count; ++i) {
        uri_count = split(stanza_uris[i], uri_list, /[ \t]+/)
        suite_count = split(stanza_suites[i], suite_list, /[ \t]+/)
        # Usually none of the stanza has sources yet: one twin for all of it.
        complete = 1
        for (u = 1; u <= uri_count; ++u) for (s = 1; s <= suite_count; ++s)
            if (missing(uri_list[u], suite_list[s], stanza_components[i]) != stanza_components[i]) complete = 0
        if (complete) {
            for (u = 1; u <= uri_count; ++u) for (s = 1; s <= suite_count; ++s) mark(uri_list[u], suite_list[s], stanza_components[i])
            write_stanza(i, stanza_uris[i], stanza_suites[i], stanza_components[i])
            continue
        }
        for (u = 1; u <= uri_count; ++u) for (s = 1; s <= suite_count; ++s) {
            wanted = missing(uri_list[u], suite_list[s], stanza_components[i])
            if (wanted == "") continue
            mark(uri_list[u], suite_list[s], wanted)
            write_stanza(i, uri_list[u], suite_list[s], wanted)
        }
    }
    exit added ? 0 : 1
}
' "${files[@]}"
