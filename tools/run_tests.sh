#!/bin/bash
# Installs what the tests need where it is missing, builds and runs them all:
# the Linux build's, then the Windows build's under Wine (tools/test_windows.sh).
# The real-program tests start their own Xvfb; no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh

require_packages Xvfb:xvfb xdotool:xdotool apitrace:apitrace xwininfo:x11-utils valgrind:valgrind clang++-14:clang-14 \
    identify:imagemagick exiftool:libimage-exiftool-perl file:file rsvg-convert:librsvg2-bin \
    emcmake:emscripten chromium:chromium node:nodejs \
    cmake:cmake g++:g++ /usr/include/X11/Xlib.h:libx11-dev /usr/include/GL/glut.h:freeglut3-dev \
    /usr/include/gtest/gtest.h:libgtest-dev \
    /usr/include/benchmark/benchmark.h:libbenchmark-dev

# The browser build, for the page test that runs it in headless Chromium.
bash tools/build_web.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALPHA_DEMO_TESTS=ON -DALPHA_DEMO_BENCHMARKS=ON >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure

echo "== Windows build, tests under Wine"
bash tools/test_windows.sh
