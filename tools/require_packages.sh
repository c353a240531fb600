# shellcheck shell=bash
# Sourced by the scripts in tools/. require_packages CHECK:PACKAGE ... makes
# sure every CHECK is there: a command name, or a path when it starts with /.
# Everything missing is installed in one apt-get run when running as root;
# otherwise the script stops with the one apt-get line that would install it.
# A script that calls others passes their needs too (tools/package_needs.sh),
# so that one run installs, or names, all it will need at once.
require_packages() {
    local missing=() pair check package
    for pair in "$@"; do
        check=${pair%%:*}
        package=${pair#*:}
        if [[ $check == /* ]]; then
            [ -e "$check" ] && continue
        else
            command -v "$check" >/dev/null && continue
        fi
        [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages; install them with: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "installing ${#missing[@]} packages and what they depend on: ${missing[*]}"
    # One package list update for a script and the scripts it calls.
    if [ -z "${ALPHA_DEMO_APT_UPDATED:-}" ]; then
        waiting_apt_get update -q
        export ALPHA_DEMO_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive waiting_apt_get install -y -q "${missing[@]}" | number_setup_lines
}

# apt-get that waits its turn rather than failing at once: behind the
# project's own lock, so that two of its scripts run side by side install one
# after the other, and behind dpkg's locks (the system's updater may hold
# them), up to half an hour. apt-get update does not wait for the package
# lists' lock, so an update that found it held is tried again.
waiting_apt_get() {
    local lock=/run/lock/alpha-test-demo-apt.lock errors tries=0 status
    [ -d /run/lock ] || lock=/tmp/alpha-test-demo-apt.lock
    errors=$(mktemp)
    while true; do
        status=0
        flock --timeout 1800 "$lock" apt-get -o DPkg::Lock::Timeout=1800 "$@" 2> >(tee "$errors" >&2) || status=$?
        wait $! 2>/dev/null || true
        if [ "$status" -eq 0 ] || [ $((++tries)) -ge 180 ] || ! grep -q 'Could not get lock' "$errors"; then
            rm -f "$errors"
            return "$status"
        fi
        echo "another apt-get holds apt's lock; trying again in 10 s" >&2
        sleep 10
    done
}
