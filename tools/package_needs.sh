# shellcheck shell=bash
# Sourced by the scripts in tools/: what each stage needs, as CHECK:PACKAGE
# pairs for require_packages (tools/require_packages.sh). Debian 12 and 13
# have every one of these names: no version is pinned (the clang package's
# clang++ is the release's own clang-N), and freeglut3-dev, transitional in
# both, is the name that Ubuntu 22.04's freeglut has too.
# shellcheck disable=SC2034 # the sourcing scripts use the lists

# Building the program and check_mask, whose catalogues msgfmt compiles.
demo_build_needs=(cmake:cmake make:make g++:g++ /usr/include/GL/glut.h:freeglut3-dev
    /usr/include/GL/glu.h:libglu1-mesa-dev msgfmt:gettext)

# Running the demo on a virtual X server and saving what it drew.
headless_demo_needs=(xvfb-run:xvfb xauth:xauth xdotool:xdotool import:imagemagick)

# The style check of the shell scripts, the C++ files and the page's scripts
# (tools/check_style.sh).
style_check_needs=(shellcheck:shellcheck clang-format:clang-format git:git node:nodejs npm:npm)

# The browser build (tools/build_web.sh), whose module carries the German
# catalogue msgfmt compiles, and serving it (tools/run_web.sh).
web_build_needs=(emcmake:emscripten node:nodejs npm:npm msgfmt:gettext)
web_serve_needs=(python3:python3)

# The Windows cross-build (tools/build_windows.sh); --tests adds GoogleTest's
# sources.
windows_build_needs=(x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix cmake:cmake msgfmt:gettext)
windows_unit_test_needs=(/usr/src/googletest:googletest)

# Running the Windows build's tests under Wine (tools/test_windows.sh).
wine_test_needs=(wine:wine /usr/lib/wine/wine64:wine64 Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils)

# Tracing the demo's GL calls (tools/show_frame_calls.sh); Xvfb for when
# there is no display.
frame_calls_needs=(apitrace:apitrace xdotool:xdotool Xvfb:xvfb)

# The tools and the page in German: the locales' sources for localedef (the
# tests make de_DE.UTF-8 where it is missing, and WebKitGTK's language for the
# page tests), gettext.sh for make_mask.sh, and
# xgettext and msgcmp for the catalogues' check (tools/update_po.sh).
language_test_needs=(/usr/share/i18n/locales/de_DE:locales gettext.sh:gettext-base xgettext:gettext msgcmp:gettext)

# The Linux build's tests and benchmarks, the page test included; weston and
# XWayland for the program on a Wayland compositor.
linux_test_needs=("${demo_build_needs[@]}" Xvfb:xvfb xdotool:xdotool apitrace:apitrace xwininfo:x11-utils
    weston:weston Xwayland:xwayland
    valgrind:valgrind clang++:clang identify:imagemagick exiftool:libimage-exiftool-perl file:file
    rsvg-convert:librsvg2-bin chromium:chromium node:nodejs /usr/include/X11/Xlib.h:libx11-dev
    /usr/include/gtest/gtest.h:libgtest-dev /usr/include/benchmark/benchmark.h:libbenchmark-dev
    firefox-esr:firefox-esr WebKitWebDriver:webkit2gtk-driver npm:npm "${frame_calls_needs[@]}"
    "${language_test_needs[@]}")

# The benchmarks (tools/run_benchmarks.sh): they build with the tests.
benchmark_needs=("${demo_build_needs[@]}" Xvfb:xvfb npm:npm /usr/include/X11/Xlib.h:libx11-dev
    /usr/include/gtest/gtest.h:libgtest-dev /usr/include/benchmark/benchmark.h:libbenchmark-dev
    node:nodejs chromium:chromium firefox-esr:firefox-esr)

# Making and entering brand-new Debian roots (tools/test_fresh_machine.sh).
fresh_machine_needs=(mmdebstrap:mmdebstrap git:git identify:imagemagick)

# The release files (tools/make_release.sh): the package, the Windows zip,
# the page and the source.
release_needs=("${demo_build_needs[@]}" git:git dpkg-shlibdeps:dpkg-dev sha256sum:coreutils
    "${web_build_needs[@]}" "${windows_build_needs[@]}")

# Testing them as a user meets them (tools/test_release.sh).
release_test_needs=("${release_needs[@]}" lintian:lintian desktop-file-validate:desktop-file-utils man:man-db
    file:file Xvfb:xvfb xdotool:xdotool import:imagemagick unzip:unzip wine:wine /usr/lib/wine/wine64:wine64
    /usr/share/i18n/locales/de_DE:locales)
