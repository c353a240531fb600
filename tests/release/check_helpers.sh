# shellcheck shell=bash
# Sourced by the release checks: a failure that ends the check, and clean-up
# at exit.

# Commands run when the shell exits, in the order given; each runs whatever
# the one before it returned, and none changes the shell's exit status.
exit_commands=()
on_exit() {
    exit_commands+=("$1")
    trap run_exit_commands EXIT
}
run_exit_commands() {
    local command
    for command in "${exit_commands[@]}"; do
        eval "$command" || true
    done
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
