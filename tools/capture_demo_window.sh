#!/bin/bash
# On the display in $DISPLAY: starts the demo on the sample mask, saves its
# whole window as the picture named, and ends it. Used by tools/run_demo.sh
# under xvfb-run.
set -uo pipefail
cd "$(dirname "$0")/../sample" || exit 1
picture=$1
title=$(cat ../demo/window_title.txt)
../build/alpha_test_demo >/dev/null &
demo=$!
trap 'kill $demo 2>/dev/null' EXIT
window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$title\$" | head -1)
[ -n "$window" ] || exit 1
# With no window manager GLUT's window sits at (-1, -1), a row and a column
# off the screen, where nothing can be read back; the demo redraws it at
# (0, 0) within a frame.
xdotool windowmove --sync "$window" 0 0
for _ in $(seq 25); do
    sleep 0.2
    import -window "$window" "$picture" 2>/dev/null && break
done
