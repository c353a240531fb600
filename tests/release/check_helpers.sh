# Sourced by the release checks: a failure that ends the check, and clean-up
# at exit.

# Commands run when the shell exits, in the order given.
exit_commands=()
on_exit() {
    exit_commands+=("$1")
    trap 'for command in "${exit_commands[@]}"; do eval "$command"; done' EXIT
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
