#!/bin/bash
# Shows what the GL does: runs the desktop program on the sample mask under
# apitrace, presses the keys given, and prints the GL calls of the last frame
# it drew, one a line, in the form of the browser page's panel.
#
#   bash tools/show_frame_calls.sh                 the frame at start-up
#   bash tools/show_frame_calls.sh --keys xa       after x, then a
#   bash tools/show_frame_calls.sh --keys ' '      spinning (space)
#
# --keys: the program's keys, one character each (x y a + - and space; ESC
# is pressed at the end anyway). --program FILE: that build of the program
# instead of build/alpha_test_demo, which is built when not given.
# --frame-calls FILE: that build of the tool that writes the trace's last frame
# in the panel's form (tools/frame_calls/) instead of build/frame_calls, which
# is built when not given. Without a display the program runs on an X server
# of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh
source tools/package_needs.sh

keys=""
program=""
frame_calls=""
while [ $# -gt 0 ]; do
    case $1 in
    --keys) keys=${2?--keys needs the keys}; shift 2 ;;
    --program) program=$(realpath "${2?--program needs a file}"); shift 2 ;;
    --frame-calls) frame_calls=$(realpath "${2?--frame-calls needs a file}"); shift 2 ;;
    *) echo "usage: $0 [--keys KEYS] [--program FILE] [--frame-calls FILE]" >&2; exit 2 ;;
    esac
done

targets=()
[ -n "$program" ] || targets+=(alpha_test_demo)
[ -n "$frame_calls" ] || targets+=(frame_calls)
if [ ${#targets[@]} -gt 0 ]; then
    require_packages "${demo_build_needs[@]}" "${frame_calls_needs[@]}"
    cmake --preset default >/dev/null
    cmake --build --preset default -j2 --target "${targets[@]}" >/dev/null
else
    require_packages "${frame_calls_needs[@]}"
fi
program=${program:-$PWD/build/alpha_test_demo}
frame_calls=${frame_calls:-$PWD/build/frame_calls}
# The window's title as a pattern for xdotool.
title_pattern=$(sed -e '1!d' -e 's/[][\\.^$*+?(){}|]/\\&/g' demo/window_title.txt)

work=$(mktemp -d)
server=""
demo=""
cleanup() {
    [ -n "$demo" ] && kill "$demo" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    server=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    DISPLAY=":$(head -1 "$work/display")"
    export DISPLAY
fi

# The keysyms of the keys.
keysyms=()
for ((i = 0; i < ${#keys}; ++i)); do
    case ${keys:i:1} in
    ' ') keysyms+=(space) ;;
    +) keysyms+=(plus) ;;
    -) keysyms+=(minus) ;;
    *) keysyms+=("${keys:i:1}") ;;
    esac
done

cp sample/alpha.ppm "$work/"
(cd "$work" && exec apitrace trace --output "$work/demo.trace" "$program" >"$work/output" 2>"$work/errors") &
demo=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${title_pattern}\$" | head -1) || true
if [ -z "$window" ]; then
    echo "the program showed no window" >&2
    cat "$work/errors" >&2
    exit 1
fi
sleep 0.3
if [ ${#keysyms[@]} -gt 0 ]; then
    xdotool windowfocus --sync "$window" key --delay 50 "${keysyms[@]}"
fi
# Some frames after the last key, then ESC: the frame printed is the last
# one before it.
sleep 0.5
xdotool windowfocus --sync "$window" key Escape
if ! timeout 30 tail --pid="$demo" -f /dev/null; then
    echo "the program did not end on ESC" >&2
    exit 1
fi
demo=""
apitrace pickle --symbolic "$work/demo.trace" | "$frame_calls"
