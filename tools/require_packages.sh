# Sourced by the scripts in tools/. require_packages CHECK:PACKAGE ... makes
# sure every CHECK is there: a command name, or a path when it starts with /.
# What is missing is installed when running as root; otherwise the script
# stops with the one apt-get line that would install it.
require_packages() {
    local missing=() pair check
    for pair in "$@"; do
        check=${pair%%:*}
        if [[ $check == /* ]]; then
            [ -e "$check" ] && continue
        else
            command -v "$check" >/dev/null && continue
        fi
        missing+=("${pair#*:}")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages; install them with: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "installing: ${missing[*]}"
    # One package list update for a script and the scripts it calls.
    if [ -z "${ALPHA_DEMO_APT_UPDATED:-}" ]; then
        apt-get update -qq
        export ALPHA_DEMO_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}
