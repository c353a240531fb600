#!/bin/bash
# Builds the program for the browser into build-web/: alpha_test_demo.html,
# one self-contained page (program, sample mask and scripts inlined) that
# opens from disk, and index.html, a copy of it for serving. Other targets of
# the browser build may be named: bash tools/build_web.sh minimal_glut_page
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh

source tools/package_needs.sh
require_packages "${web_build_needs[@]}"
# esbuild, pinned in package.json, bundles the page's scripts.
[ -x node_modules/.bin/esbuild ] || npm ci --no-audit --no-fund --ignore-scripts >/dev/null

# Debian's emcc finds its node modules (acorn and others) only here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake --preset web >/dev/null
cmake --build --preset web --target "${@:-web_page}" -j2
