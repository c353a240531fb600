#!/bin/bash
# Cross-builds alpha_test_demo.exe for 64-bit Windows with MinGW-w64, against a
# static freeglut built here from Debian's (or Ubuntu's) source package.
#   bash tools/build_windows.sh [--tests] [build directory, default build-windows]
# --tests also builds GoogleTest for Windows and the unit tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh
source tools/package_needs.sh

tests=OFF
if [ "${1:-}" = --tests ]; then
    tests=ON
    shift
fi
build=$(realpath -m "${1:-build-windows}")
deps=$build/deps
prefix=$deps/prefix
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
cross=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release
       -DCMAKE_INSTALL_PREFIX="$prefix")

if [ "$tests" = ON ]; then
    require_packages "${windows_build_needs[@]}" "${windows_unit_test_needs[@]}"
else
    require_packages "${windows_build_needs[@]}"
fi
mkdir -p "$deps"

# apt-get source needs deb-src entries. Where the machine's apt has none, the
# twins of its deb entries for its release (tools/derive_deb_src.sh) go into
# an apt state of this build's own, in $deps/apt: its sources, lists and
# cache; the machine's /etc/apt and /var/lib/apt are only read.
apt_options=()
find_source_package() {
    apt-get source --print-uris -qq freeglut >/dev/null 2>&1 && return 0
    local codename apt_dir=$deps/apt
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    rm -rf "$apt_dir"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    apt_options=(-o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
    # The machine's deb-src entries where it has some (their lists are what is
    # missing), else the derived ones alone.
    if bash tools/derive_deb_src.sh /etc/apt "$codename" "$apt_dir/sources.list.d"; then
        apt_options+=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d")
    fi
    # apt's download user may not reach a build folder that root owns.
    [ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
    if ! apt-get "${apt_options[@]}" update -q; then
        echo "apt could not read the deb-src entries in $apt_dir" >&2
        exit 1
    fi
}

if [ ! -f "$prefix/include/GL/glut.h" ]; then
    find_source_package
    rm -rf "$deps"/freeglut[-_]*
    # Upstream's source as Debian's source package holds it, its .orig tarball,
    # checked by apt against the release's Sources index; Debian's own changes
    # are for its Linux libraries, and a mirror may lack them.
    read -r uri name _ hash < <(apt-get "${apt_options[@]}" source --print-uris -qq freeglut | awk '$2 ~ /\.orig\.tar\./') || true
    if [ -z "${name:-}" ]; then
        echo "apt-get source names no upstream tarball of freeglut" >&2
        exit 1
    fi
    /usr/lib/apt/apt-helper download-file "${uri//\'/}" "$deps/$name" "$hash" >/dev/null 2>&1 || {
        echo "the freeglut tarball ${uri//\'/} could not be fetched" >&2
        exit 1
    }
    tar -xf "$deps/$name" -C "$deps"
    source_dir=$(find "$deps" -maxdepth 1 -type d -name 'freeglut-*' | head -1)
    # FREEGLUT_REPLACE_GLUT installs GL/glut.h; without FREEGLUT_PRINT_WARNINGS
    # freeglut stays quiet about the X display it sees under Wine. Its own
    # compiler warnings are not this project's (-w).
    cmake -S "$source_dir" -B "$deps/freeglut-build" "${cross[@]}" -DCMAKE_C_FLAGS=-w -DFREEGLUT_BUILD_SHARED_LIBS=OFF \
        -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_REPLACE_GLUT=ON \
        -DFREEGLUT_PRINT_WARNINGS=OFF >/dev/null
    cmake --build "$deps/freeglut-build" -j2 >/dev/null
    cmake --install "$deps/freeglut-build" >/dev/null
fi

if [ "$tests" = ON ] && [ ! -f "$prefix/include/gtest/gtest.h" ]; then
    cmake -S /usr/src/googletest -B "$deps/googletest-build" "${cross[@]}" -DBUILD_GMOCK=OFF >/dev/null
    cmake --build "$deps/googletest-build" -j2 >/dev/null
    cmake --install "$deps/googletest-build" >/dev/null
fi

cmake --preset windows -B "$build" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DALPHA_DEMO_TESTS=$tests \
    >/dev/null
cmake --build "$build" -j2
echo "built $build/alpha_test_demo.exe"
