#!/bin/bash
# Makes the release (tools/make_release.sh) and tests its files as a user
# meets them: the checksums, the source tarball built on its own, the Debian
# package linted, installed with apt, started from its menu entry and purged,
# and the Windows zip unpacked into a path with spaces and run under Wine;
# then made once more, elsewhere, to the same bytes (tools/test_release_again.sh),
# unless the first argument is --not-again.
# Installs and removes the package alpha-test-demo on this machine: run as
# root, where no other copy of it matters.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
'') again=yes ;;
--not-again) again=no ;;
*)
    echo "usage: bash tools/test_release.sh [--not-again]" >&2
    exit 2
    ;;
esac
source tools/require_packages.sh

source tools/package_needs.sh
require_packages "${release_test_needs[@]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "the package test installs with apt-get: run as root" >&2
    exit 1
fi
unset DISPLAY

timed() {
    local start=$SECONDS
    "$@"
    echo "   ($((SECONDS - start)) s)"
}
timed bash tools/make_release.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-release/CMakeCache.txt)
checks=tests/release
timed bash $checks/check_dist.sh dist "$version"
timed bash $checks/check_source.sh "dist/alpha_test_demo-$version.tar.gz" "$version"
page=dist/alpha_test_demo-$version.html
timed bash $checks/check_deb.sh "dist/alpha-test-demo_${version}_amd64.deb" "$page"
# The Wine prefix of tools/test_windows.sh, made there or here.
timed bash $checks/check_windows_zip.sh "dist/alpha_test_demo-$version-windows-x64.zip" "$version" "$PWD/build-windows/wine" \
    "$page"
# The same commit made again elsewhere, to the same bytes; CI runs that
# beside its later stages instead (--not-again).
if [ "$again" = yes ]; then
    bash tools/test_release_again.sh
    echo "release $version: all checks passed"
else
    echo "release $version: all checks passed but the second make (tools/test_release_again.sh)"
fi
