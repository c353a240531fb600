# shellcheck shell=bash
# Sourced by the release checks: a virtual X server of their own, the demo's
# window found, captured and sent keys, and the picture checked for the
# sample disc the program draws.
source "$(dirname "${BASH_SOURCE[0]}")/check_helpers.sh"
project_directory=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
window_title=$(cat "$project_directory/demo/window_title.txt")

# Starts Xvfb on a free display and exports DISPLAY; stopped when the shell exits.
start_virtual_display() {
    local fifo number xvfb_pid
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
    xvfb_pid=$!
    read -r -t 15 number <"$fifo" || true
    rm -f "$fifo"
    [ -n "$number" ] || fail "Xvfb did not start"
    export DISPLAY=:$number
    on_exit "kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null"
}

# Waits for the window of the demo running as process $1, whose console goes
# to file $2, moves it fully onto the screen (with no window manager GLUT puts
# it at -1, -1) and gives it the keyboard focus.
find_demo_window() {
    for _ in $(seq 150); do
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
    local shot=$1
    for _ in $(seq 50); do
        import -window "$demo_window" "$shot" 2>/dev/null && [ "$(pixel "$shot" 3 3)" = "230,230,230" ] && return 0
        sleep 0.2
    done
    fail "the window showed no frame within 10 s"
}

pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" info:
}

# The sample disc at start, as tools/shows_sample_disc.sh tells it.
expect_sample_disc() {
    bash "$project_directory/tools/shows_sample_disc.sh" "$1" || fail "$1 does not show the sample disc"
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
# alpha.ppm, and ends on ESC with 0. Its console and picture go to directory $work,
# which the sourcing script makes.
# shellcheck disable=SC2154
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
