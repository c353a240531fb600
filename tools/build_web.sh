#!/bin/bash
# Builds the program for the browser into build-web/: index.html, page.js,
# demo.js, demo.wasm and demo.data (the sample mask as alpha.ppm).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh

require_packages emcmake:emscripten

# Debian's emcc finds its node modules (acorn and others) only here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web --target alpha_test_demo -j2
