// Screenshots of the real program against positions the test works out itself.
#include "mask_files.h"
#include "program_test.h"
#include "scene_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Compares screenshots of the running program with window positions and colours that
// scene_projection works out from a SceneView, so the test keeps its own model of where each disc
// point lands. rimColoursMatch samples the disc at each rim sample's angle, rimSampleFraction of
// the way out, and checks the colour against expectedColour within colourTolerance, optionally
// adding a report line for each mismatch. The tests pass it to captureWhen as the condition a
// capture must meet, then run it again as a check, and add checks on background, frame, centre,
// the cut made by a mask and an all-zero mask.
bool rimColoursMatch(const Screenshot& shot, const SceneView& view, std::string* report = nullptr)
{
    // Keeps going after a mismatch, so the report lists every failing sample and not just the
    // first.
    bool all = true;
    for (const RimSample& s : rimSamples) {
        const WindowPixel p = discPixel(view, s.degrees, rimSampleFraction);
        const Rgb seen = shot.at(p.column, p.row);
        const Rgb wanted = expectedColour(s.rim, rimSampleFraction);
        if (!near(seen, wanted, colourTolerance)) {
            all = false;
            // Without a report pointer the function only answers yes or no, which is how the
            // capture conditions use it.
            if (report) {
                *report += std::to_string(s.degrees) + " deg at (" + std::to_string(p.column) + ", " +
                           std::to_string(p.row) + "): seen " + std::to_string(seen.red) + "," +
                           std::to_string(seen.green) + "," + std::to_string(seen.blue) + " wanted " +
                           std::to_string(wanted.red) + "," + std::to_string(wanted.green) + "," +
                           std::to_string(wanted.blue) + "\n";
            }
        }
    }
    return all;
}

using ProgramPixels = ProgramTest;

TEST_F(ProgramPixels, BackgroundFrameCentreAndRimColours)
{
    RunningDemo demo(uniformMask(8, 8, 255));
    ASSERT_TRUE(demo.waitUntilShown());
    const SceneView view;
    // The capture is asked for with the rim check as its condition, so the checks below look at a
    // fully drawn frame.
    const Screenshot shot = demo.captureWhen([&](const Screenshot& s) { return rimColoursMatch(s, view); });
    ASSERT_EQ(shot.width, 512);
    ASSERT_EQ(shot.height, 512);

    // The top row and the right-most column lie outside the viewport.
    for (int i = 0; i < 512; ++i) {
        // The viewport is 511 by 511 from the bottom-left corner, so screenshot row 0 and column
        // 511 stay background.
        EXPECT_TRUE(near(shot.at(i, 0), clearColour, 1)) << "top row, column " << i;
        EXPECT_TRUE(near(shot.at(511, i), clearColour, 1)) << "right-most column, row " << i;
    }
    for (const WindowPixel corner :
         {WindowPixel{0, 0}, WindowPixel{0, 511}, WindowPixel{510, 1}, WindowPixel{510, 511}}) {
        // Corners of the window and of the viewport lie outside the disc.
        EXPECT_TRUE(near(shot.at(corner.column, corner.row), clearColour, 1)) << corner.column << "," << corner.row;
    }
    const WindowPixel centre = projectDiscPoint(view, 0, 0);
    // The centre vertex is white; a mask of 255 keeps it.
    EXPECT_TRUE(near(shot.at(centre.column, centre.row), {255, 255, 255}, 3));

    std::string report;
    EXPECT_TRUE(rimColoursMatch(shot, view, &report)) << report;
    // Just beyond the rim is background again.
    for (const RimSample& s : rimSamples) {
        // 6 percent past the rim.
        const WindowPixel p = discPixel(view, s.degrees, 1.06);
        // Only points inside the viewport, columns 0 to 510 and rows 1 to 511, are checked; at
        // some angles the point falls outside it.
        if (p.column >= 0 && p.column < 511 && p.row > 0 && p.row < 512) {
            EXPECT_TRUE(near(shot.at(p.column, p.row), clearColour, 1)) << s.degrees;
        }
    }
}

TEST_F(ProgramPixels, AfterAResizeTheDiscStaysRound)
{
    RunningDemo demo(uniformMask(8, 8, 255));
    ASSERT_TRUE(demo.waitUntilShown());
    demo.window().resize(800, 400);
    // The rim is projected for an 800 by 400 view, so it matches only if the program keeps the
    // disc's proportions for that shape.
    SceneView view;
    view.width = 800;
    view.height = 400;
    std::string report;
    const Screenshot shot =
        demo.captureWhen([&](const Screenshot& s) { return s.width == 800 && rimColoursMatch(s, view); });
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 400);
    EXPECT_TRUE(rimColoursMatch(shot, view, &report)) << report;
    const WindowPixel centre = projectDiscPoint(view, 0, 0);
    EXPECT_TRUE(near(shot.at(centre.column, centre.row), {255, 255, 255}, 3));
    // The right-most column at mid-height and the top row at mid-width stay background.
    EXPECT_TRUE(near(shot.at(799, 200), clearColour, 1));
    EXPECT_TRUE(near(shot.at(400, 0), clearColour, 1));
}

TEST_F(ProgramPixels, TheMaskCutsTheDiscAtThresholdOneHalf)
{
    // The image's first rows lie at the disc's y = -1, the far edge, which
    // shows nearer the bottom of the window.
    RunningDemo demo(halfMask(64, 64));
    ASSERT_TRUE(demo.waitUntilShown());
    const SceneView view;
    // (0, 0.5) lies on the kept half; (0, -0.5) and (0.6, -0.3) lie on the cut half.
    const WindowPixel shown = projectDiscPoint(view, 0, 0.5);
    const WindowPixel cut = projectDiscPoint(view, 0, -0.5);
    const WindowPixel cutSide = projectDiscPoint(view, 0.6, -0.3);
    // Screen rows grow downwards, so the kept point must sit above the cut one; the points below
    // rely on this orientation.
    ASSERT_LT(shown.row, cut.row);
    const Screenshot shot = demo.captureSettled();
    EXPECT_TRUE(near(shot.at(cut.column, cut.row), clearColour, 1));
    EXPECT_TRUE(near(shot.at(cutSide.column, cutSide.row), clearColour, 1));
    const Rgb kept = shot.at(shown.column, shown.row);
    // The kept pixel must be clearly not background (tolerance 10) before its colour is checked.
    // The rim colour at 90 degrees, 0.25 and 0.75, is 64 and 191 as bytes (0.25 * 255 = 63.75,
    // 0.75 * 255 = 191.25).
    EXPECT_FALSE(near(kept, clearColour, 10));
    // Half way to the rim at 90 degrees, whose colour is (0.25, 0.75, 0).
    EXPECT_TRUE(near(kept, expectedColour({64, 191, 0}, 0.5), colourTolerance));
}

// Every byte of the mask counts, whatever it would mean in a text file, and
// rows of odd width are read packed.
TEST_F(ProgramPixels, MaskBytesAreTakenAsTheyAre)
{
    // A point in disc coordinates, radius 1.
    struct DiscPoint {
        double x, y;
    };
    // Each row names a mask, the points it must cut and the points that must still show.
    const struct {
        const char* name;
        std::string mask;
        std::vector<DiscPoint> cut, kept;
    } table[] = {
        // A reader in text mode would join CR LF and stop at Ctrl-Z.
        {"CR, LF and Ctrl-Z",
         halfMask(64, 64, "\r\n\x1a"),
         {{0, -0.5}, {0.6, -0.3}, {-0.6, -0.3}},
         {{0, 0.5}, {0.6, 0.3}}},
        // Read with rows 4-byte aligned, each row would slip one byte more.
        {"odd width", leftHalfMask(7, 5), {{-0.6, -0.5}, {-0.6, 0.5}, {-0.6, 0}}, {{0.6, -0.5}, {0.6, 0.5}, {0.6, 0}}},
    };
    const SceneView view;
    for (const auto& row : table) {
        // One program for each mask.
        RunningDemo demo(row.mask);
        ASSERT_TRUE(demo.waitUntilShown()) << row.name;
        const Screenshot shot = demo.captureSettled();
        for (const DiscPoint& p : row.cut) {
            const WindowPixel w = projectDiscPoint(view, p.x, p.y);
            EXPECT_TRUE(near(shot.at(w.column, w.row), clearColour, 1))
                << row.name << ": cut at " << p.x << ", " << p.y;
        }
        for (const DiscPoint& p : row.kept) {
            const WindowPixel w = projectDiscPoint(view, p.x, p.y);
            EXPECT_FALSE(near(shot.at(w.column, w.row), clearColour, 10))
                << row.name << ": kept at " << p.x << ", " << p.y;
        }
        // Neither mask may produce an error line.
        EXPECT_EQ(demo.process().standardError(), "") << row.name;
    }
}

TEST_F(ProgramPixels, AnAllZeroMaskLeavesOnlyTheBackground)
{
    // Every byte 0, below the start threshold of 0.5, so with the alpha test on every disc pixel
    // is dropped.
    RunningDemo demo(uniformMask(4, 4, 0));
    ASSERT_TRUE(demo.waitUntilShown());
    const Screenshot shot = demo.captureSettled();
    int other = 0;
    // Counts pixels that are not within 1 of the background; a single one fails the test.
    for (const Rgb& p : shot.pixels) {
        other += near(p, clearColour, 1) ? 0 : 1;
    }
    EXPECT_EQ(other, 0);
}

} // namespace
