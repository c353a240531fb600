#!/bin/bash
# Builds the program for the browser into build-web/: index.html, page.js,
# demo.js, demo.wasm and demo.data (the sample mask as alpha.ppm).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v emcmake >/dev/null; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "emscripten is missing: install Debian's emscripten package (as root: apt-get install emscripten)." >&2
        exit 1
    fi
    echo "installing: emscripten"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq emscripten >/dev/null
fi

# Debian's emcc finds its node modules (acorn and others) only here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web --target alpha_test_demo -j2
