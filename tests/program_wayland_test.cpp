// The real program on a Wayland desktop, through XWayland as GNOME and KDE run
// it: on weston's headless backend, against the same program on Xvfb.
#include "program_test.h"
#include "scene_projection.h"
#include "wayland_compositor.h"

#include <gtest/gtest.h>

namespace {

using ProgramOnWayland = ProgramTest;

// The sample's picture once x has raised the threshold a step, which sweeps a
// slice of the star away. Keys go to the window one per xdotool call: sent
// together, the first of them can be lost on a window of XWayland's that
// does not have the focus.
Screenshot pictureAfterX(RunningDemo& demo)
{
    const Screenshot before = demo.captureSettled();
    const int lines = demo.outputLineCount();
    demo.window().sendKey("x");
    EXPECT_TRUE(waitUntil([&] { return demo.outputLineCount() > lines; }, 10)) << "no line for x";
    const Screenshot after = demo.captureWhen([&](const Screenshot& s) { return !(s == before); });
    EXPECT_FALSE(after == before) << "x changed nothing on the screen";
    return demo.captureSettled();
}

// How many pixels of seen lie further from wanted's than the pixel tests'
// tolerance, and where the first of them is.
std::string differences(const Screenshot& seen, const Screenshot& wanted)
{
    int count = 0;
    std::string first;
    for (int row = 0; row < seen.height; ++row) {
        for (int column = 0; column < seen.width; ++column) {
            const Rgb a = seen.at(column, row), b = wanted.at(column, row);
            if (!near(a, b, colourTolerance) && count++ == 0) {
                first = " (first at " + std::to_string(column) + ", " + std::to_string(row) + ": " +
                        std::to_string(a.red) + "," + std::to_string(a.green) + "," + std::to_string(a.blue) + " for " +
                        std::to_string(b.red) + "," + std::to_string(b.green) + "," + std::to_string(b.blue) + ")";
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ" + first;
}

TEST_F(ProgramOnWayland, ThroughXWaylandItDrawsTheSampleAsOnXvfbAndEndsOnEscape)
{
    const WaylandCompositor weston;
    if (weston.start() == WaylandCompositor::Start::stopped) {
        GTEST_SKIP() << "weston cannot start here, so the program is not tried on Wayland. " << weston.error();
    }
    ASSERT_TRUE(weston.start() == WaylandCompositor::Start::ready) << weston.error();
    const std::string sample = readFile(SAMPLE_MASK);

    RunningDemo onXvfb(sample);
    ASSERT_TRUE(onXvfb.waitUntilShown());
    const Screenshot wanted = pictureAfterX(onXvfb);

    RunningDemo demo(sample, {}, {}, weston.xDisplay());
    ASSERT_TRUE(demo.waitUntilShown()) << "no window on XWayland's " << weston.xDisplay() << ":\n"
                                       << demo.process().standardError();
    const Screenshot seen = pictureAfterX(demo);
    ASSERT_EQ(seen.width, wanted.width);
    ASSERT_EQ(seen.height, wanted.height);
    const std::string differing = differences(seen, wanted);
    if (!differing.empty()) {
        seen.save("wayland_seen.ppm");
        wanted.save("wayland_wanted.ppm");
    }
    EXPECT_EQ(differing, "") << "XWayland's picture: wayland_seen.ppm, Xvfb's: wayland_wanted.ppm";

    demo.window().sendKey("Escape");
    int status = -1;
    ASSERT_TRUE(demo.process().waitForExit(10, status)) << "still running after Esc";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(thresholdLines(demo.process().standardOutput()), std::vector<std::string>{"Schwellwert: 0.525"});
    EXPECT_EQ(demo.process().standardError(), "");
}

} // namespace
