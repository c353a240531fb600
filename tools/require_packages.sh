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
        apt-get update -q
        export ALPHA_DEMO_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" | number_setup_lines
}

# Passes apt-get's lines on, each "Setting up" line headed by how far along
# the install is: [done/total], the total from apt's "N newly installed".
number_setup_lines() {
    awk '/ newly installed, / { total = $1 + $3 }
         /^Setting up / { printf "[%d/%d] ", ++done, total }
         { print; fflush() }'
}
