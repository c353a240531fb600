#!/bin/bash
# The source tarball: one top folder alpha_test_demo-VERSION/ with no .git,
# no build output and no release files, which builds with the README's
# commands in an empty folder.
#   check_source.sh TARBALL VERSION
set -euo pipefail
source "$(dirname "$0")/check_helpers.sh"
tarball=$(realpath "$1")
top=alpha_test_demo-$2
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

tar -tzf "$tarball" >"$work/list"
outside=$(grep -v "^$top/" "$work/list" || true)
[ -z "$outside" ] || fail "the tarball has entries outside $top/: $outside"
unwanted=$(grep -E "^$top/(.*/)?(\.git(/|$)|build[^/]*/|dist/|_CPack_Packages/|CMakeCache\.txt$)" "$work/list" || true)
[ -z "$unwanted" ] || fail "the tarball holds what is not source: $unwanted"
for file in CMakeLists.txt README.md LICENSE CHANGELOG.md sample/alpha.ppm; do
    grep -qx "$top/$file" "$work/list" || fail "the tarball has no $file"
done

tar -xzf "$tarball" -C "$work"
cd "$work/$top"
cmake -S . -B build -DALPHA_DEMO_TESTS=OFF -DALPHA_DEMO_BENCHMARKS=OFF >"$work/log" 2>&1 &&
    cmake --build build -j2 >>"$work/log" 2>&1 || fail "the unpacked source does not build: $(tail -20 "$work/log")"
[ -x build/alpha_test_demo ] && [ -x build/check_mask ] || fail "the build from the tarball made no program"
echo "source: ok"
