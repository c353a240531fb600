#!/bin/bash
# dist/ holds the five release files of VERSION, and SHA256SUMS verifies the
# other four.
#   check_dist.sh DIST VERSION
set -euo pipefail
source "$(dirname "$0")/check_helpers.sh"
cd "$1"
version=$2
expected=$(printf '%s\n' SHA256SUMS "alpha-test-demo_${version}_amd64.deb" \
    "alpha_test_demo-$version-windows-x64.zip" "alpha_test_demo-$version.html" "alpha_test_demo-$version.tar.gz" | sort)
actual=$(ls | sort)
[ "$actual" = "$expected" ] || fail "dist/ holds
$actual
not
$expected"
[ "$(wc -l <SHA256SUMS)" -eq 4 ] || fail "SHA256SUMS does not name four files"
sha256sum --quiet -c SHA256SUMS || fail "sha256sum -c SHA256SUMS fails"
echo "dist: ok"
