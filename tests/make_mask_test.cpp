// tools/make_mask.sh on pictures the test makes with ImageMagick and exiftool,
// the masks then shown by the real program.
#include "demo_process.h"
#include "program_test.h"
#include "scene_projection.h"
#include "shell_command.h"
#include "test_case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string script = MAKE_MASK_SCRIPT;

// The side of the disc that the picture keeps, as the viewer sees the disc:
// the near half (the top of the window) or the left half.
enum class Kept { nearHalf, leftHalf };

struct PictureCase {
    const char* name;
    const char* picture;
    // Shell commands, run in the picture's directory, that make it.
    std::string make;
    Kept kept;
};

// 64 x 64, black, with the upper or the left half white.
const std::string topWhite = "convert -size 64x64 xc:black -size 64x32 xc:white -gravity north -composite ";
const std::string leftWhite = "convert -size 64x64 xc:black -size 32x64 xc:white -gravity west -composite ";

const PictureCase pictures[] = {
    {"top half white", "picture.png", topWhite + "picture.png", Kept::nearHalf},
    {"left half white", "picture.png", leftWhite + "picture.png", Kept::leftHalf},
    {"JPEG with a comment", "picture.jpg",
     topWhite + "-set comment 'Compressed by jpeg-recompress' picture.jpg && identify -format %c picture.jpg | "
                "grep -q jpeg-recompress",
     Kept::nearHalf},
    // Stored a quarter turn anticlockwise (white on the left); orientation 6
    // tells a viewer to turn it a quarter clockwise, white on top again.
    {"JPEG stored turned, with an orientation tag", "picture.jpg",
     topWhite + "-rotate -90 picture.jpg && exiftool -q -overwrite_original -n -Orientation=6 picture.jpg",
     Kept::nearHalf},
    {"16-bit PNG", "picture.png",
     topWhite + "-depth 16 -define png:color-type=0 -define png:bit-depth=16 picture.png && "
                "file picture.png | grep -q 16-bit",
     Kept::nearHalf},
    // Brightness would cut it all; its transparency keeps the upper half.
    {"black PNG with its lower half transparent", "picture.png",
     "convert -size 64x64 xc:black -alpha set -size 64x32 xc:none -gravity south -compose copy -composite "
     "picture.png",
     Kept::nearHalf},
    {"PGM with a comment line", "picture.pgm", topWhite + "-set comment 'Created by GIMP' picture.pgm",
     Kept::nearHalf},
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

std::string pixelText(WindowPixel p) { return "(" + std::to_string(p.column) + ", " + std::to_string(p.row) + ")"; }

class MakeMaskPictures : public ProgramTestBase<::testing::TestWithParam<PictureCase>> {};

TEST_P(MakeMaskPictures, TheProgramShowsThePictureUpright)
{
    const PictureCase& c = GetParam();
    TempDir work;
    const std::string in = "cd " + shellQuoted(work.path()) + " && ";
    const CommandResult made = runShell(in + "{ " + c.make + "; } 2>&1");
    ASSERT_EQ(made.status, 0) << made.output;
    const CommandResult run = runShell(in + "bash " + shellQuoted(script) + " " + c.picture + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;

    const std::string mask = readFile(work.file("alpha.ppm"));
    const std::string header = "P5\n256 256\n255\n";
    EXPECT_EQ(mask.substr(0, header.size()), header);
    EXPECT_EQ(mask.size(), header.size() + 256 * 256);

    RunningDemo demo(mask);
    ASSERT_TRUE(demo.waitUntilShown());
    const Screenshot shot = demo.captureSettled();
    EXPECT_EQ(demo.process().standardError(), "");

    // Points half way out on the kept side and on the cut side, on the middle
    // line and to either side of it; x runs to the viewer's right, y towards
    // the viewer, who sees the near half at the top of the window.
    const SceneView view;
    for (const double across : {-0.4, 0.0, 0.4}) {
        const bool nearHalf = c.kept == Kept::nearHalf;
        const WindowPixel kept = nearHalf ? projectDiscPoint(view, across, 0.5) : projectDiscPoint(view, -0.5, across);
        const WindowPixel cut = nearHalf ? projectDiscPoint(view, across, -0.5) : projectDiscPoint(view, 0.5, across);
        EXPECT_FALSE(near(shot.at(kept.column, kept.row), clearColour, 10)) << "kept " << pixelText(kept);
        EXPECT_TRUE(near(shot.at(cut.column, cut.row), clearColour, 1)) << "cut " << pixelText(cut);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, MakeMaskPictures, ::testing::ValuesIn(pictures),
                         [](const auto& info) { return testCaseName(info.param.name); });

struct ScriptCase {
    const char* name;
    // Shell commands run in the directory before the script; the picture
    // picture.png is there already.
    std::string setup;
    // What runs the script: words in front of it, then its arguments.
    std::string launch;
    std::string arguments;
    int status;
    std::string says;
    // Where the mask goes, and its header after a run that succeeds.
    const char* mask;
    std::string header;
};

const ScriptCase scriptCases[] = {
    {"a size of its own", "", "bash", "-s 64 picture.png", 0, "wrote alpha.ppm (64 x 64)", "alpha.ppm",
     "P5\n64 64\n255\n"},
    {"a mask named and placed", "mkdir masks", "bash", "--size 32 picture.png masks/mine.ppm", 0, "wrote masks/mine.ppm",
     "masks/mine.ppm", "P5\n32 32\n255\n"},
    // ImageMagick 7 is called magick; a stand-in that logs and hands on.
    {"ImageMagick 7 first", "mkdir im7 && printf '#!/bin/sh\\necho \"$*\" >>magick.log\\n"
                            "[ \"$1\" = identify ] && shift && exec identify \"$@\"\\nexec convert \"$@\"\\n' >im7/magick "
                            "&& chmod +x im7/magick",
     "PATH=\"$PWD/im7:$PATH\" bash", "picture.png && grep -q auto-orient magick.log", 0, "wrote alpha.ppm",
     "alpha.ppm", "P5\n256 256\n255\n"},
    {"no such picture", "", "bash", "missing.png", 1, "cannot read \"missing.png\"", "alpha.ppm", ""},
    {"a file that is no picture", "echo text >notes.png", "bash", "notes.png", 1,
     "ImageMagick cannot read \"notes.png\"", "alpha.ppm", ""},
    {"no ImageMagick", "", "PATH=/nonexistent /bin/bash", "picture.png", 1, "ImageMagick is not installed", "alpha.ppm", ""},
    {"a size that is no number", "", "bash", "-s big picture.png", 1, "positive whole number", "alpha.ppm", ""},
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class MakeMaskScript : public ::testing::TestWithParam<ScriptCase> {};

// Whatever happens, a good mask is replaced only by a complete one, and no
// temporary file stays behind.
TEST_P(MakeMaskScript, WritesACompleteMaskOrLeavesTheOldOne)
{
    const ScriptCase& c = GetParam();
    TempDir work;
    const std::string oldMask = "P5\n1 1\n255\n\xff";
    work.write("alpha.ppm", oldMask);
    const std::string in = "cd " + shellQuoted(work.path()) + " && ";
    const CommandResult made = runShell(in + topWhite + "picture.png 2>&1" + (c.setup.empty() ? "" : " && " + c.setup));
    ASSERT_EQ(made.status, 0) << made.output;

    const CommandResult run =
        runShell(in + "{ " + c.launch + " " + shellQuoted(script) + " " + c.arguments + "; } 2>&1");
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    const std::string mask = readFile(work.file(c.mask));
    if (c.status != 0) {
        EXPECT_EQ(mask, oldMask);
    } else {
        EXPECT_EQ(mask.substr(0, c.header.size()), c.header);
    }
    EXPECT_EQ(runShell(in + "find . -name '.make_mask.*'").output, "");
}

INSTANTIATE_TEST_SUITE_P(Runs, MakeMaskScript, ::testing::ValuesIn(scriptCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
