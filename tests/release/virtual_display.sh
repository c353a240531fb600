# Sourced by the release checks: a virtual X server of their own, the demo's
# window found, captured and sent keys, and the picture compared with the
# sample disc the program draws.
source "$(dirname "${BASH_SOURCE[0]}")/check_helpers.sh"
window_title="Orvin Talasek, 461389"
sample_screenshot=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/docs/screenshot.png

# Starts Xvfb on a free display and exports DISPLAY; stopped when the shell exits.
start_virtual_display() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
    xvfb_pid=$!
    read -r -t 15 number <"$fifo" || true
    rm -f "$fifo"
    [ -n "$number" ] || fail "Xvfb did not start"
    export DISPLAY=:$number
    on_exit 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null'
}

# Waits for the window of the demo running as process $1, whose console goes
# to file $2, moves it fully onto the screen (with no window manager GLUT puts
# it at -1, -1) and gives it the keyboard focus.
find_demo_window() {
    local attempt
    for attempt in $(seq 150); do
        demo_window=$(xdotool search --onlyvisible --name "^$window_title\$" 2>/dev/null | head -1) || true
        if [ -n "$demo_window" ]; then
            xdotool windowmove --sync "$demo_window" 0 0 windowfocus --sync "$demo_window"
            return 0
        fi
        kill -0 "$1" 2>/dev/null || fail "the demo ended without a window; its console: $(cat "$2")"
        sleep 0.2
    done
    fail "no window titled \"$window_title\" within 30 s; the demo's console: $(cat "$2")"
}

# Writes the window's picture to $1 once the demo has shown its first frame:
# until then the window is black; each frame is shown whole, background and
# disc together.
capture_demo_window() {
    local shot=$1 attempt
    for attempt in $(seq 50); do
        import -window "$demo_window" "$shot" 2>/dev/null && [ "$(pixel "$shot" 3 3)" = "230,230,230" ] && return 0
        sleep 0.2
    done
    fail "the window showed no frame within 10 s"
}

pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" info:
}

# Fails unless pixel ($2, $3) of picture $1 is within $5 of colour $4 (r,g,b)
# in each channel.
expect_pixel() {
    local actual want got
    actual=$(pixel "$1" "$2" "$3")
    IFS=, read -r -a got <<<"$actual"
    IFS=, read -r -a want <<<"$4"
    for channel in 0 1 2; do
        local d=$((got[channel] - want[channel]))
        [ ${d#-} -le "$5" ] || fail "pixel ($2, $3) of $1 is $actual, not within $5 of $4"
    done
}

# The sample disc at start: 512 x 512, the grey background in the corners and
# where the mask cuts the disc away, near-white beside the centre, a green and
# a blue arm of the star, and all but a few pixels as in the documented
# screenshot the Linux build took (docs/screenshot.png).
expect_sample_disc() {
    local shot=$1 size differing
    size=$(identify -format '%wx%h' "$shot")
    [ "$size" = 512x512 ] || fail "$shot is $size, not 512x512"
    expect_pixel "$shot" 3 3 230,230,230 0
    expect_pixel "$shot" 508 508 230,230,230 0
    expect_pixel "$shot" 330 200 230,230,230 0
    expect_pixel "$shot" 250 256 250,253,253 8
    expect_pixel "$shot" 200 230 186,245,196 8
    expect_pixel "$shot" 180 310 108,114,249 8
    differing=$(compare -metric AE -fuzz 3% "$shot" "$sample_screenshot" null: 2>&1) || true
    [ "${differing%% *}" -le 200 ] 2>/dev/null ||
        fail "$shot differs from $sample_screenshot in $differing pixels (more than 200)"
}

# Sends ESC as a keyboard does, to the focused demo, and waits for process $1
# to end with status 0.
quit_demo() {
    local status=0
    xdotool key Escape
    timeout 10 tail --pid="$1" -f /dev/null || fail "the demo did not end within 10 s of ESC"
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "ESC ended the demo with status $status, not 0"
}

# Starts the command $2... in directory $1, as a menu or a double-click
# starts a program, and checks that it shows the sample disc, says it read
# alpha.ppm, and ends on ESC with 0. Its console and picture go to directory $work.
expect_demo_on_sample() {
    local directory=$1 console=$work/console shot=$work/demo.png demo
    shift
    (cd "$directory" && exec "$@") >"$console" 2>&1 &
    demo=$!
    find_demo_window $demo "$console"
    capture_demo_window "$shot"
    expect_sample_disc "$shot"
    grep -q '^Reading image from file "alpha.ppm" ' "$console" ||
        fail "the console shows no reading of the sample: $(cat "$console")"
    quit_demo $demo
}
