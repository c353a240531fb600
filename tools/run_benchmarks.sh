#!/bin/bash
# Builds and runs the benchmarks; each prints its figures and the ratio to a
# baseline measured in the same run. Starts its own Xvfb; takes a few minutes.
# The browser page's benchmarks need emscripten, node, chromium and
# firefox-esr, and puppeteer-core (npm ci).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh
source tools/package_needs.sh
require_packages "${benchmark_needs[@]}"
cmake --preset tests >/dev/null
cmake --build --preset tests -j"$(nproc)" --target alpha_test_demo mask_loading_benchmark frame_benchmark minimal_window startup_benchmark \
    make_mask_benchmark
echo "== 1. mask loading"
build/bench/mask_loading_benchmark
echo "== 2. frame cost"
(cd sample && ../build/bench/frame_benchmark)
echo "== 3 and 4. start-up and memory"
build/bench/startup_benchmark build/alpha_test_demo build/bench/minimal_window sample 2>/dev/null
echo "== 5. make_mask.sh on an 8-megapixel JPEG"
build/bench/make_mask_benchmark
echo "== 6. the browser page: size and first frame in Chromium and Firefox, and where Chromium's time goes"
bash tools/build_web.sh web_page minimal_glut_page alpha_test_demo_benchmark_page >/dev/null
npm ci --no-audit --no-fund >/dev/null
node bench/web/first_frame.mjs build-web/alpha_test_demo.html build-web/minimal_glut_page.html
node bench/web/first_frame_breakdown.mjs 5 build-web/alpha_test_demo.html build-web/minimal_glut_page.html
echo "== 7. the page's panel of GL calls: idle callbacks per second, shown against hidden"
node bench/web/gl_calls_cost.mjs build-web/alpha_test_demo_benchmark.html
echo "== 8. the page's pixel probe: idle callbacks per second, a pixel probed against none"
node bench/web/pixel_probe_cost.mjs build-web/alpha_test_demo_benchmark.html
