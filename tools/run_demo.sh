#!/bin/bash
# Builds the demo and runs it on the shipped sample mask. Missing packages are
# installed when run as root, or named in the apt-get line that installs them.
# Without a display the demo runs on a virtual one, and what it drew is saved
# as a PNG.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh

require_packages cmake:cmake make:make g++:g++ /usr/include/GL/glut.h:freeglut3-dev /usr/include/GL/glu.h:libglu1-mesa-dev
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALPHA_DEMO_TESTS=OFF -DALPHA_DEMO_BENCHMARKS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target alpha_test_demo check_mask >/dev/null
if [ -n "${DISPLAY:-}" ]; then
    cd sample && exec ../build/alpha_test_demo
fi

require_packages xvfb-run:xvfb xauth:xauth import:imagemagick
picture=$PWD/build/alpha_test_demo.png
rm -f "$picture"
# ImageMagick's import captures the window by its title once the demo has drawn.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    cd sample
    ../build/alpha_test_demo >/dev/null &
    demo=$!
    for attempt in $(seq 50); do
        sleep 0.2
        import -window "Orvin Talasek, 461389" "$1" 2>/dev/null && break
    done
    kill $demo' capture "$picture"
if [ ! -f "$picture" ]; then
    echo "No display, and the demo showed no window on a virtual one either." >&2
    exit 1
fi
echo "No display, so no window could be shown: what the demo drew is in $picture"
