#!/bin/bash
# Makes the release files in dist/, named after the version in CMakeLists.txt:
#   alpha-test-demo_VERSION_amd64.deb           Debian package (cpack -G DEB)
#   alpha_test_demo-VERSION-windows-x64.zip     Windows programs (cpack -G ZIP)
#   alpha_test_demo-VERSION.html                the page, one file
#   alpha_test_demo-VERSION.tar.gz              the source of the commit checked out
#   SHA256SUMS                                  over the four
# The files are reproducible: the same commit gives the same bytes, whatever
# the folder, the time, the time zone, the umask or the locale. Their time is
# the last commit's (SOURCE_DATE_EPOCH, unless the caller sets it).
# The Linux build is in build-release/; the Windows and browser builds are
# those of tools/build_windows.sh (build-windows/) and tools/build_web.sh
# (build-web/), reused when they are there.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh

source tools/package_needs.sh
require_packages "${release_needs[@]}"
# The commit checked out now, whatever is committed while the build runs.
commit=$(git rev-parse HEAD)
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct "$commit")}
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
umask 022
dist=$PWD/dist
rm -rf "$dist"
mkdir -p "$dist"

# The page first: the package and the zip carry it as the mask maker.
echo "== single-file page"
bash tools/build_web.sh >/dev/null
page=$PWD/build-web/alpha_test_demo.html
if [ ! -f "$page" ]; then
    echo "tools/build_web.sh wrote no $page" >&2
    exit 1
fi

echo "== Debian package"
# Debian's own hardening flags, as a package built by dpkg-buildpackage has
# them (the preprocessor's go with the compiler's, as CMake has no place for
# them); the optimisation level is theirs too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Their -ffile-prefix-map is left out where the folder's name has a space in
# it; ALPHA_DEMO_RELATIVE_PATHS maps it whatever its name.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DALPHA_DEMO_TESTS=OFF -DALPHA_DEMO_BENCHMARKS=OFF \
    -DALPHA_DEMO_RELATIVE_PATHS=ON \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DALPHA_DEMO_PAGE="$page" >/dev/null
cmake --build build-release -j2 >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-release/CMakeCache.txt)
cp "$page" "$dist/alpha_test_demo-$version.html"
(cd build-release && cpack -G DEB -B package >/dev/null)
cp "build-release/package/alpha-test-demo_${version}_amd64.deb" "$dist/"

echo "== Windows zip"
bash tools/build_windows.sh build-windows >/dev/null
cmake -B build-windows -DALPHA_DEMO_PAGE="$page" -DALPHA_DEMO_RELATIVE_PATHS=ON >/dev/null
cmake --build build-windows -j2 >/dev/null
(cd build-windows && cpack -G ZIP -B package >/dev/null)
cp "build-windows/package/alpha_test_demo-$version-windows-x64.zip" "$dist/"

echo "== source"
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "note: the source archive holds the last commit, not the uncommitted changes" >&2
fi
git archive --format=tar.gz --prefix="alpha_test_demo-$version/" -o "$dist/alpha_test_demo-$version.tar.gz" "$commit"

(cd "$dist" && sha256sum -- *.deb *.zip *.html *.tar.gz >SHA256SUMS)
echo "release $version in dist/:"
ls -l "$dist"
