#!/bin/bash
# Makes the release of the commit checked out once more, in a clone of its
# own at a path with a space and an umlaut in it, in another time zone, umask
# and locale, and requires the same bytes as the release in dist/ (made by
# tools/make_release.sh or tools/test_release.sh). Uncommitted changes are in
# the first build's program files only.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f dist/SHA256SUMS ]; then
    echo "no release in dist/: bash tools/make_release.sh makes it" >&2
    exit 1
fi
start=$SECONDS
other=$(mktemp -d)
trap 'rm -rf "$other"' EXIT
clone="$other/Übungen und Beispiele/alpha_test_demo"
git clone --quiet . "$clone"
echo "== the release again in $clone"
(
    umask 077
    export TZ=America/St_Johns LC_ALL=C
    cd "$clone"
    bash tools/make_release.sh
)
echo "   ($((SECONDS - start)) s)"
bash tests/release/check_reproducible.sh dist "$clone/dist"
