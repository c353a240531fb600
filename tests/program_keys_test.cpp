// The real program driven from the keyboard with xdotool.
#include "mask_files.h"
#include "program_test.h"
#include "scene_projection.h"
#include "threshold_model.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using ProgramKeys = ProgramTest;

// Drives the running program with xdotool keystrokes and checks what each key changes: the
// threshold lines on standard output, the exit on Escape, and what screenshots show for the alpha
// test, the spin and the zoom. Each test starts a RunningDemo on a generated mask and waits until
// its window shows. It then sends keys and either waits for a counted number of new output lines,
// or asks captureWhen for a screenshot meeting a predicate and checks that predicate again on the
// result. Threshold lines are compared step by step with ThresholdModel, so the model and the
// program must agree from the same start.
TEST_F(ProgramKeys, ThresholdStepsAreReportedAndClamped)
{
    // Each row pairs key presses with the last line they must print. x raises the threshold by
    // 0.025 from 0.5 and y lowers it, so three x give 0.575, 23 x stop at 1, and 20 y end at 0.
    // The last row climbs three steps from 0 and back down, and its expected text pins the float
    // residue the program prints.
    const struct {
        std::string presses;
        std::string last;
    } table[] = {
        {"xxx", "Schwellwert: 0.575"},
        {std::string(23, 'x'), "Schwellwert: 1"},
        {std::string(20, 'y'), "Schwellwert: 0"},
        {std::string(20, 'y') + "xxxyyy", "Schwellwert: 6.93889e-018"},
    };
    for (const auto& row : table) {
        // A fresh program for each row, so every sequence starts from the initial threshold.
        RunningDemo demo(uniformMask(4, 4, 255));
        ASSERT_TRUE(demo.waitUntilShown());
        std::string keys;
        // xdotool takes the key names separated by spaces.
        for (char c : row.presses) {
            keys += std::string(1, c) + " ";
        }
        ASSERT_TRUE(demo.pressAndWaitForLines(keys, static_cast<int>(row.presses.size()))) << row.presses;
        const std::vector<std::string> lines = thresholdLines(demo.process().standardOutput());
        ASSERT_EQ(lines.size(), row.presses.size());
        EXPECT_EQ(lines.back(), row.last);
        // The model is fed the same keys in order, and each printed line must equal what it
        // returns for that press, so every intermediate value is checked.
        ThresholdModel model;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i], model.press(row.presses[i])) << row.presses << " press " << i;
        }
    }
}

TEST_F(ProgramKeys, KeysOutsideTheTableWriteNothing)
{
    RunningDemo demo(uniformMask(4, 4, 255));
    ASSERT_TRUE(demo.waitUntilShown());
    // Output so far, so the test sees exactly what the keys add.
    const std::string before = demo.process().standardOutput();
    // Then 'x' as a marker: its line must be the only new one.
    ASSERT_TRUE(demo.pressAndWaitForLines("A X Y z equal Return Tab F1 Left x", 1));
    sleepSeconds(0.2);
    // Exactly one new line, 0.5 + 0.025: upper-case X and Y and the other keys neither move the
    // threshold nor print.
    EXPECT_EQ(demo.process().standardOutput(), before + "Schwellwert: 0.525\n");
    EXPECT_EQ(demo.process().standardError(), "");
}

TEST_F(ProgramKeys, EscapeEndsWithStatusZeroAndNothingAfter)
{
    RunningDemo demo(uniformMask(4, 4, 255));
    ASSERT_TRUE(demo.waitUntilShown());
    // One y first, so the output ends in a known line, 0.475.
    ASSERT_TRUE(demo.pressAndWaitForLines("y", 1));
    demo.window().keys("Escape");
    int status = -1;
    ASSERT_TRUE(demo.process().waitForExit(10, status));
    EXPECT_EQ(status, 0);
    const std::string out = demo.process().standardOutput();
    // The last 19 characters are the whole final threshold line with its newline, so nothing was
    // printed after Escape.
    EXPECT_EQ(out.substr(out.size() - 19), "Schwellwert: 0.475\n");
}

TEST_F(ProgramKeys, AlphaTestSwitchesOffAndOnAndTheThresholdStillMoves)
{
    // All bytes 0: with the alpha test on, every disc pixel is cut and the centre shows the clear
    // colour.
    RunningDemo demo(uniformMask(4, 4, 0));
    ASSERT_TRUE(demo.waitUntilShown());
    const SceneView view;
    const WindowPixel centre = projectDiscPoint(view, 0, 0);
    auto centreIs = [&](Rgb colour) {
        return [=](const Screenshot& s) { return near(s.at(centre.column, centre.row), colour, 3); };
    };
    EXPECT_TRUE(centreIs(clearColour)(demo.captureSettled()));

    demo.window().keys("a");
    // a turns the alpha test off, so the white centre vertex shows over the blank mask.
    EXPECT_TRUE(centreIs({255, 255, 255})(demo.captureWhen(centreIs({255, 255, 255})))) << "the whole disc shows";
    ASSERT_TRUE(demo.pressAndWaitForLines("x", 1)) << "the threshold moves with the test off";
    EXPECT_EQ(thresholdLines(demo.process().standardOutput()).back(), "Schwellwert: 0.525");

    demo.window().keys("a");
    EXPECT_TRUE(centreIs(clearColour)(demo.captureWhen(centreIs(clearColour)))) << "the mask cuts again";
}

TEST_F(ProgramKeys, SpaceStartsAndStopsTheSpin)
{
    RunningDemo demo(uniformMask(4, 4, 255));
    ASSERT_TRUE(demo.waitUntilShown());
    // Two identical captures 0.2 s apart show that nothing moves before a key is pressed.
    const Screenshot still = demo.captureSettled();
    sleepSeconds(0.2);
    EXPECT_TRUE(demo.window().capture() == still) << "no spin at start-up";

    demo.window().keys("space");
    const Screenshot turning = demo.captureWhen([&](const Screenshot& s) { return !(s == still); });
    EXPECT_FALSE(turning == still);
    sleepSeconds(0.2);
    // Another 0.2 s on, the picture differs again, so the motion goes on rather than stepping
    // once.
    EXPECT_FALSE(demo.window().capture() == turning) << "still turning";

    demo.window().keys("space");
    // After the second space, a pause lets frames already under way finish before the settled
    // capture.
    sleepSeconds(0.3);
    const Screenshot stopped = demo.captureSettled();
    sleepSeconds(0.3);
    EXPECT_TRUE(demo.window().capture() == stopped) << "stopped where it was";
    // The picture stops at the turned angle and is not reset to the start.
    EXPECT_FALSE(stopped == still);
}

TEST_F(ProgramKeys, ZoomKeysMoveTheRimToTheNewScale)
{
    RunningDemo demo(uniformMask(4, 4, 255));
    ASSERT_TRUE(demo.waitUntilShown());
    // Where the disc's edge crosses the vertical through the centre, near
    // and far side: just inside shows the disc, just outside the background.
    auto edgesMatch = [](double zoom) {
        // Samples where the disc's edge crosses its y axis at both ends, 3 percent inside and
        // outside the radius, projected with the given zoom.
        return [zoom](const Screenshot& s) {
            SceneView view;
            view.zoom = zoom;
            for (double y : {-1.0, 1.0}) {
                const double inside = 0.97 * y, outside = 1.03 * y;
                const WindowPixel in = projectDiscPoint(view, 0, inside);
                const WindowPixel out = projectDiscPoint(view, 0, outside);
                // Inside may be anything but near the background (tolerance 8); outside must be
                // the background within 1.
                if (near(s.at(in.column, in.row), clearColour, 8) || !near(s.at(out.column, out.row), clearColour, 1)) {
                    return false;
                }
            }
            return true;
        };
    };
    EXPECT_TRUE(edgesMatch(1.5)(demo.captureSettled()));
    demo.window().keys("plus");
    // plus scales by 1.1: 1.5 * 1.1 = 1.65.
    EXPECT_TRUE(edgesMatch(1.5 * 1.1)(demo.captureWhen(edgesMatch(1.5 * 1.1)))) << "zoomed in";
    demo.window().keys("minus minus");
    // Each minus scales by 0.9: 1.65 * 0.81 = 1.3365.
    EXPECT_TRUE(edgesMatch(1.5 * 1.1 * 0.9 * 0.9)(demo.captureWhen(edgesMatch(1.5 * 1.1 * 0.9 * 0.9)))) << "zoomed out";
}

} // namespace
