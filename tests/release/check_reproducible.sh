#!/bin/bash
# Two release builds of one commit wrote the same bytes: the same SHA256SUMS,
# and so the same four files. Where they differ, names the first file that
# does, and diffoscope shows which member of it and how.
#   check_reproducible.sh DIST DIST_OF_THE_OTHER_BUILD
set -euo pipefail
source "$(dirname "$0")/check_helpers.sh"
first=$1
second=$2

if cmp -s "$first/SHA256SUMS" "$second/SHA256SUMS"; then
    echo "reproducible: both builds wrote the same bytes:"
    cat "$first/SHA256SUMS"
    exit 0
fi
differing=$(diff <(sort -k2 "$first/SHA256SUMS") <(sort -k2 "$second/SHA256SUMS") | sed -n 's/^< [0-9a-f]* *//p' | head -1 || true)
echo "the two builds differ, first in $differing:" >&2
diff "$first/SHA256SUMS" "$second/SHA256SUMS" >&2 || true
# Only needed here, and with its recommendations it would bring a thousand
# packages: the minimal diffoscope still names the members that differ.
if ! command -v diffoscope >/dev/null && [ "$(id -u)" -eq 0 ]; then
    source "$(dirname "$0")/../../tools/require_packages.sh"
    DEBIAN_FRONTEND=noninteractive waiting_apt_get install -y -q --no-install-recommends diffoscope-minimal >/dev/null
fi
if command -v diffoscope >/dev/null; then
    diffoscope --no-progress --max-text-report-size 20000 "$first/$differing" "$second/$differing" >&2 || true
fi
fail "the release is not reproducible: $differing differs between the two builds"
