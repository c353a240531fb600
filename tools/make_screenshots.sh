#!/bin/bash
# Remakes the pictures in docs/ from the demo itself, headless, on the
# shipped sample mask. Needs xvfb, xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tests >/dev/null
cmake --build --preset tests -j"$(nproc)" --target capture_demo make_sample_mask >/dev/null
capture() {
    local name=$1
    shift
    build/tests/capture_demo "build/$name.ppm" sample/alpha.ppm "$@"
    /usr/bin/convert "build/$name.ppm" "docs/$name.png"
}
capture screenshot
ten_y=(y y y y y y y y y y)
ten_x=(x x x x x x x x x x)
capture threshold_0.25 "${ten_y[@]}"
capture threshold_0.75 "${ten_x[@]}"
capture alpha_test_off a

# The animation: the threshold from 0.5 down to 0, up to 1 and back, two key
# presses a frame, then one turn of the spin.
frames=build/animation_frames
rm -rf "$frames"
mkdir -p "$frames"
steps=()
for keys in "y y:10" "x x:20" "y y:10"; do
    for ((i = 0; i < ${keys#*:}; ++i)); do
        steps+=("${keys%:*}")
    done
done
build/tests/capture_demo --frames "$frames" sample/alpha.ppm "${steps[@]}" turn
/usr/bin/convert -delay 12 "$frames"/step_*.ppm -delay 4 "$frames"/turn_*.ppm -resize 320x320 \
    +dither -colors 256 -layers Optimize -loop 0 docs/animation.gif

# The browser page as a phone lays it out (needs emscripten, node, chromium
# and the node packages).
bash tools/build_web.sh >/dev/null
npm ci --no-audit --no-fund >/dev/null
node tools/web/phone_screenshot.mjs build-web/alpha_test_demo.html build/page_on_a_phone.png
/usr/bin/convert build/page_on_a_phone.png -resize 50% docs/page_on_a_phone.png

# The page's panel of the last frame's GL calls, after x.
node tools/web/panel_screenshot.mjs build-web/alpha_test_demo.html docs/gl_calls_panel.png
# The page on a projector, the pixel probe on a cut pixel.
node tools/web/lecture_screenshot.mjs build-web/alpha_test_demo.html docs/page_lecture_probe.png
# The page as the mask maker, on a picture made here, the brightness way
# chosen.
/usr/bin/convert -size 320x240 -seed 11 plasma:orange-navy -blur 0x3 -fill white -stroke black -strokewidth 6 \
    -draw "circle 160,120 160,40" build/mask_maker_picture.jpg
node tools/web/mask_maker_screenshot.mjs build-web/alpha_test_demo.html build/mask_maker_picture.jpg \
    build/page_mask_maker.png
/usr/bin/convert build/page_mask_maker.png -resize 70% docs/page_mask_maker.png
