#!/bin/bash
# Builds the demo and runs it on the shipped sample mask. Missing packages are
# installed when run as root, or named in the apt-get line that installs them.
# Without a display the demo runs on a virtual one, and what it drew is saved
# as a PNG.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh
source tools/package_needs.sh

if [ -n "${DISPLAY:-}" ]; then
    require_packages "${demo_build_needs[@]}"
else
    require_packages "${demo_build_needs[@]}" "${headless_demo_needs[@]}"
fi
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" >/dev/null
if [ -n "${DISPLAY:-}" ]; then
    cd sample && exec ../build/alpha_test_demo
fi

picture=$PWD/build/alpha_test_demo.png
rm -f "$picture"
xvfb-run -a -s "-screen 0 1024x768x24" bash tools/capture_demo_window.sh "$picture"
if [ ! -f "$picture" ]; then
    echo "No display, and the demo showed no window on a virtual one either." >&2
    exit 1
fi
echo "No display, so no window could be shown: what the demo drew is in $picture"
