#!/bin/bash
# Installs what the tests need where it is missing, builds and runs them all:
# the Linux build's, then the Windows build's under Wine (tools/test_windows.sh).
# The real-program tests start their own Xvfb; no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh

source tools/package_needs.sh

# Everything the stages below need, so that one apt-get run installs it all.
require_packages "${linux_test_needs[@]}" "${web_build_needs[@]}" "${windows_build_needs[@]}" \
    "${windows_unit_test_needs[@]}" "${wine_test_needs[@]}"

# The browser build, for the page tests that run it in Chromium, Firefox and WebKit.
bash tools/build_web.sh
# The page tests' drivers (puppeteer-core, axe-core), as package-lock.json pins them.
npm ci --no-audit --no-fund

cmake --preset tests >/dev/null
cmake --build --preset tests -j"$(nproc)"
ctest --preset tests

echo "== Windows build, tests under Wine"
bash tools/test_windows.sh
