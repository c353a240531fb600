#!/bin/bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# the unit tests, then the real-program tests of the console, the keys and the
# mask against the sanitizer build of the program. Any report from the program
# fails the run, leaks included, but for those of the GL driver at exit.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh
source tools/package_needs.sh

require_packages "${linux_test_needs[@]}"

cmake --preset sanitizers >/dev/null
cmake --build --preset sanitizers -j"$(nproc)"
ctest --preset sanitizers

# The tests themselves run from the plain build; only the program is swapped.
cmake --preset tests >/dev/null
cmake --build --preset tests -j"$(nproc)" --target program_tests keep_libraries_loaded
# The launcher is split into words at spaces, LD_PRELOAD's list too, and the
# sanitizers' options at spaces and colons: what they name lies in a folder
# whose path has none, wherever the project is.
plain=$(mktemp -d /tmp/alpha-test-demo-sanitizers.XXXXXX)
trap 'rm -rf "$plain"' EXIT
cp build/tests/libkeep_libraries_loaded.so tests/sanitizer/driver_leaks.supp "$plain/"
reports=$plain/reports
mkdir -p "$reports"
export ALPHA_TEST_DEMO_EXECUTABLE=$PWD/build-sanitize/alpha_test_demo
export ALPHA_TEST_DEMO_LAUNCHER="env LD_PRELOAD=$plain/libkeep_libraries_loaded.so \
ASAN_OPTIONS=log_path=$reports/asan:verify_asan_link_order=0 \
LSAN_OPTIONS=suppressions=$plain/driver_leaks.supp:print_suppressions=0 \
UBSAN_OPTIONS=log_path=$reports/ubsan:print_stacktrace=1"
status=0
build/tests/program_tests --gtest_brief=1 \
    --gtest_filter='ProgramConsole.*:ProgramKeys.*:ProgramSurroundings.*:ProgramPixels.*Mask*:ProgramEndurance.HostileMasks*' ||
    status=1
if compgen -G "$reports/*" >/dev/null; then
    echo "sanitizer reports from the program:" >&2
    cat "$reports"/* >&2
    status=1
fi
exit $status
