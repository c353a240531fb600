#!/bin/bash
# Cross-builds the Windows executable and its unit tests and runs them under
# Wine on a virtual X server: the unit tests as they are, and the Linux build's
# real-program tests with the .exe behind a "wine" launcher. The Linux build
# (bash tools/run_tests.sh) must be configured first.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require_packages.sh
source tools/package_needs.sh

if [ ! -f build/CMakeCache.txt ]; then
    echo "the real-program tests come from the Linux build: run bash tools/run_tests.sh first" >&2
    exit 1
fi
require_packages "${wine_test_needs[@]}" "${windows_build_needs[@]}" "${windows_unit_test_needs[@]}"
bash tools/build_windows.sh --tests build-windows
cmake --build build -j"$(nproc)" --target program_tests >/dev/null

export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all
# Windows' display language under Wine follows the Unix locale: English for
# the checks below, whatever the language of the one who runs them.
export LC_ALL=C.UTF-8
bash tools/make_wine_prefix.sh "$WINEPREFIX"

ctest --preset windows

# The trace, memcheck and endurance tests stay with the Linux build: they look
# into the process itself (apitrace, valgrind, /proc), which under Wine is
# Wine's own.
tests='ProgramConsole.*:ProgramPixels.*:ProgramKeys.*'
# Wine 10 (Debian 13's), with no window manager, leaves the GL surface of a
# window resized from the X side at its old size, while the program draws for
# the new one: that test would test Wine there (Debian 12's Wine 8 passes it).
wine_major=$(wine --version 2>/dev/null | sed -n 's/^wine-\([0-9]*\).*/\1/p')
if [ "${wine_major:-0}" -ge 10 ]; then
    echo "Wine $wine_major: ProgramPixels.AfterAResizeTheDiscStaysRound left out (its GL surface keeps its size)"
    tests+='-ProgramPixels.AfterAResizeTheDiscStaysRound'
fi
ALPHA_TEST_DEMO_EXECUTABLE=$PWD/build-windows/alpha_test_demo.exe ALPHA_TEST_DEMO_LAUNCHER=wine \
    build/tests/program_tests --gtest_brief=1 --gtest_filter="$tests"

# check_mask.exe as the zip ships it: its usage on --help, -h and /?, and its
# advice naming the page beside it rather than a script the zip does not have.
check_mask_exe=$PWD/build-windows/check_mask.exe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for option in --help -h /?; do
    wine "$check_mask_exe" "$option" >"$work/usage" 2>&1 || {
        echo "check_mask.exe $option ends with a fault: $(cat "$work/usage")" >&2
        exit 1
    }
    grep -q '^usage: check_mask.exe FILE' "$work/usage" || {
        echo "check_mask.exe $option prints no usage: $(cat "$work/usage")" >&2
        exit 1
    }
done
printf 'P6\n1 1\n255\nabc' >"$work/colour.ppm"
(cd "$work" && wine "$check_mask_exe" colour.ppm) >"$work/advice" 2>&1 && {
    echo "check_mask.exe takes a colour file" >&2
    exit 1
}
if ! grep -q 'remake the mask with the page alpha_test_demo.html beside this program' "$work/advice" ||
    grep -q 'make_mask' "$work/advice"; then
    echo "check_mask.exe does not name the page beside it: $(cat "$work/advice")" >&2
    exit 1
fi
echo "check_mask.exe: usage and advice as in the zip"
