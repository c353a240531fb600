// tools/make_mask.sh on pictures the test makes with ImageMagick and exiftool,
// the masks then shown by the real program.
#include "demo_process.h"
#include "program_test.h"
#include "scene_projection.h"
#include "shell_command.h"
#include "said_in_order.h"
#include "test_case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string script = MAKE_MASK_SCRIPT;

// A folder of the test's own, in which it makes pictures and runs the script.
class Folder {
public:
    // Shell commands run in bash here, the test pictures' makers and this
    // build's check_mask at hand, standard error collected with the output.
    CommandResult run(const std::string& commands) const
    {
        return runShell(
            "cd " + shellQuoted(dir_.path()) + " && CHECK_MASK=" + shellQuoted(CHECK_MASK_EXECUTABLE) + " bash -c " +
            shellQuoted("source " + shellQuoted(TEST_PICTURES_SCRIPT) + " && { " + commands + "; }") + " 2>&1");
    }
    // Shell commands that make pictures, then the script with the arguments
    // given, started by launch; the first that fails, or the script's run.
    CommandResult makeMask(const std::string& make, const std::string& arguments,
                           const std::string& launch = "bash") const
    {
        if (!make.empty()) {
            const CommandResult made = run(make);
            if (made.status != 0) {
                return {made.status, "making the picture failed: " + made.output};
            }
        }
        return run(launch + " " + shellQuoted(script) + " " + arguments);
    }
    std::string read(const std::string& name) const { return readFile(dir_.file(name)); }
    void write(const std::string& name, const std::string& bytes) const { dir_.write(name, bytes); }

private:
    TempDir dir_;
};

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

// The makers of tests/support/test_pictures.sh: 64 x 64, black, with the
// upper or the left half white, or with the lower half transparent.
const std::string topWhite = "top_white ";
const std::string leftWhite = "left_white ";
const std::string lowerHalfTransparent = "lower_half_transparent ";

// A command that prints a 16 x 16 SVG with a transparent background: black
// shapes, as an icon theme's symbolic icons are.
std::string svgIcon(const std::string& shapes)
{
    return "printf '%s' \"<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>" +
           shapes + "</svg>\" ";
}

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
    {"black PNG with its lower half transparent", "picture.png", lowerHalfTransparent + "picture.png", Kept::nearHalf},
    {"PGM with a comment line", "picture.pgm", topWhite + "-set comment 'Created by GIMP' picture.pgm", Kept::nearHalf},
    // An icon on a transparent background, drawn at the mask's size.
    {"SVG icon with a transparent lower half", "picture.svg", svgIcon("<rect width='16' height='8'/>") + ">picture.svg",
     Kept::nearHalf},
    // Its frame is no shape: the drawing's brightness is the mask.
    {"opaque drawing with a 2-pixel transparent frame", "picture.png",
     topWhite + "-alpha set -bordercolor none -compose over -border 2 picture.png", Kept::nearHalf},
    {"opaque drawing with a few transparent pixels", "picture.png",
     topWhite + "-alpha set -channel A -fx 'j < 32 && i % 16 == 5 && j % 16 == 7 ? 0 : 1' +channel picture.png",
     Kept::nearHalf},
    // Nothing would pass at 0.5 without the levels stretched.
    {"JPEG of greys 95 at the top to 15 at the bottom", "picture.jpg",
     "convert -size 64x64 gradient:'rgb(95,95,95)'-'rgb(15,15,15)' picture.jpg", Kept::nearHalf},
    {"ICO whose larger entry keeps the upper half", "picture.ico",
     "convert -size 16x16 xc:black -size 8x16 xc:white -gravity west -composite small.png && " + topWhite +
         "large.png && convert small.png large.png picture.ico",
     Kept::nearHalf},
    {"GIF animation, first frame", "picture.gif",
     topWhite + "first.png && " + leftWhite + "second.png && convert -delay 50 first.png second.png picture.gif",
     Kept::nearHalf},
    {"a name that starts with a dash", "-top.png", topWhite + "-top.png", Kept::nearHalf},
    // ImageMagick's own syntax in a name: a frame number, a frame, a format.
    {"a name with %d", "pct%d.png", topWhite + "'pct%d.png'", Kept::nearHalf},
    {"a name with brackets and a colon", "png:top[1].png", topWhite + "'png:top[1].png'", Kept::nearHalf},
    {"CMYK JPEG", "picture.jpg", topWhite + "-colorspace CMYK picture.jpg", Kept::nearHalf},
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

std::string pixelText(WindowPixel p) { return "(" + std::to_string(p.column) + ", " + std::to_string(p.row) + ")"; }

class MakeMaskPictures : public ProgramTestBase<::testing::TestWithParam<PictureCase>> {};

TEST_P(MakeMaskPictures, TheProgramShowsThePictureUpright)
{
    const PictureCase& c = GetParam();
    const Folder work;
    const CommandResult run = work.makeMask(c.make, shellQuoted(c.picture));
    ASSERT_EQ(run.status, 0) << run.output;

    const std::string mask = work.read("alpha.ppm");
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
    {"a mask named and placed", "mkdir masks", "bash", "--size 32 picture.png masks/mine.ppm", 0,
     "wrote masks/mine.ppm", "masks/mine.ppm", "P5\n32 32\n255\n"},
    // ImageMagick 7 is called magick; a stand-in that logs and hands on.
    {"ImageMagick 7 first",
     "mkdir im7 && printf '#!/bin/sh\\necho \"$*\" >>\"$MAGICK_LOG\"\\n"
     "[ \"$1\" = identify ] && shift && exec identify \"$@\"\\nexec convert \"$@\"\\n' >im7/magick "
     "&& chmod +x im7/magick",
     "PATH=\"$PWD/im7:$PATH\" MAGICK_LOG=\"$PWD/magick.log\" bash", "picture.png && grep -q auto-orient magick.log", 0,
     "wrote alpha.ppm", "alpha.ppm", "P5\n256 256\n255\n"},
    {"no such picture", "", "bash", "missing.png", 1, "cannot read \"missing.png\"", "alpha.ppm", ""},
    {"a file that is no picture", "echo text >notes.png", "bash", "notes.png", 1,
     "ImageMagick cannot read \"notes.png\"", "alpha.ppm", ""},
    {"no ImageMagick", "", "PATH=/nonexistent /bin/bash", "picture.png", 1, "ImageMagick is not installed", "alpha.ppm",
     ""},
    {"a size that is no number", "", "bash", "-s big picture.png", 1, "positive whole number", "alpha.ppm", ""},
    // All of over a million pixels pass: a count ImageMagick would print as
    // 1.04858e+06.
    {"a mask of 1024 x 1024", "", "bash", "-s 1024 --alpha picture.png", 0, "100 % of the mask passes", "alpha.ppm",
     "P5\n1024 1024\n255\n"},
    {"a directory for the mask", "mkdir masks", "bash", "picture.png masks", 0, "wrote masks/alpha.ppm",
     "masks/alpha.ppm", "P5\n256 256\n255\n"},
    {"a name that starts with a dash, after --", "cp picture.png ./-top.png", "bash", "-- -top.png", 0, "from -top.png",
     "alpha.ppm", "P5\n256 256\n255\n"},
    {"an option it does not know", "", "bash", "--top picture.png", 2, "usage: make_mask.sh", "alpha.ppm", ""},
    {"asked for its usage", "", "bash", "--help", 0, "usage: make_mask.sh [-s N", "alpha.ppm", "P5\n1 1\n255\n"},
    {"a picture whose name holds %d", "cp picture.png 'pct%d.png'", "bash", "'pct%d.png'", 0, "from pct%d.png",
     "alpha.ppm", "P5\n256 256\n255\n"},
    // The first 40 % of a download.
    {"a truncated JPEG",
     "convert -size 512x512 -seed 1 plasma: whole.jpg && head -c $(($(stat -c %s whole.jpg) * 4 / 10)) whole.jpg "
     ">cut.jpg",
     "bash", "cut.jpg", 1, "\"cut.jpg\" looks damaged or incomplete", "alpha.ppm", ""},
    {"a truncated PNG",
     "convert -size 512x512 -seed 1 plasma: whole.png && head -c $(($(stat -c %s whole.png) / 2)) whole.png >cut.png",
     "bash", "cut.png", 1, "\"cut.png\" looks damaged or incomplete", "alpha.ppm", ""},
    // A camera's harmless slip, which viewers show without a word.
    {"a JPEG with stray bytes between its markers",
     "convert picture.png whole.jpg && at=$(LC_ALL=C grep -obUaP '\\xff\\xdb' whole.jpg | head -n 1 | cut -d: -f1) && "
     "{ head -c \"$at\" whole.jpg && printf '\\0\\0' && tail -c +$((at + 1)) whole.jpg; } >stray.jpg && "
     "convert stray.jpg null: 2>&1 | grep -q 'extraneous bytes'",
     "bash", "stray.jpg", 0, "wrote alpha.ppm", "alpha.ppm", "P5\n256 256\n255\n"},
    {"an Apple icon", "printf 'icns\\0\\0\\1\\0' >picture.icns", "bash", "picture.icns", 1, "icns2png -x", "alpha.ppm",
     ""},
    {"a GIMP picture", "printf 'gimp xcf v011\\0\\0\\0\\100\\0\\0\\0\\100' >picture.xcf", "bash", "picture.xcf", 1,
     "export it as PNG", "alpha.ppm", ""},
    {"a GIMP brush", "printf 'not read here' >brush.gbr", "bash", "brush.gbr", 1, "export it as PNG", "alpha.ppm", ""},
    {"a PDF", "printf '%%PDF-1.4\\n%%%%EOF\\n' >document.pdf", "bash", "document.pdf", 1,
     "pdftoppm -png -r 150 -singlefile", "alpha.ppm", ""},
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class MakeMaskScript : public ::testing::TestWithParam<ScriptCase> {};

// Whatever happens, a good mask is replaced only by a complete one, and no
// temporary file stays behind.
TEST_P(MakeMaskScript, WritesACompleteMaskOrLeavesTheOldOne)
{
    const ScriptCase& c = GetParam();
    const Folder work;
    const std::string oldMask = "P5\n1 1\n255\n\xff";
    work.write("alpha.ppm", oldMask);
    const CommandResult run =
        work.makeMask(topWhite + "picture.png" + (c.setup.empty() ? "" : " && " + c.setup), c.arguments, c.launch);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    const std::string mask = work.read(c.mask);
    if (c.status != 0) {
        EXPECT_EQ(mask, oldMask);
    } else {
        EXPECT_EQ(mask.substr(0, c.header.size()), c.header);
    }
    EXPECT_EQ(work.run("find . -name '.make_mask.*'").output, "");
    // Nothing but its own lines: no word left over from a command inside.
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.rfind("make_mask.sh: ", 0) == 0 || line.rfind("usage: ", 0) == 0 || line.rfind("  ", 0) == 0)
            << "stray line \"" << line << "\" in\n"
            << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, MakeMaskScript, ::testing::ValuesIn(scriptCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A mask as make_mask.sh writes it: the header, then N x N grey values.
struct WrittenMask {
    std::string header;
    std::string pixels;

    explicit WrittenMask(const std::string& file)
        : header(file.substr(0, std::min<std::size_t>(file.size(), 15))), pixels(file.substr(header.size()))
    {
    }
    int darkest() const { return pixels.empty() ? -1 : *std::min_element(bytes(), bytes() + pixels.size()); }
    int brightest() const { return pixels.empty() ? -1 : *std::max_element(bytes(), bytes() + pixels.size()); }
    // Values strictly between black and white: the edges' smoothing, or blur.
    long between() const
    {
        return std::count_if(bytes(), bytes() + pixels.size(), [](int v) { return v > 0 && v < 255; });
    }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(pixels.data()); }
};

struct MaskCase {
    const char* name;
    // Shell commands, run in an empty directory, that make the picture.
    std::string make;
    std::string arguments;
    // In the script's output, in this order; a warning is expected only when
    // one of these says "warning".
    std::vector<std::string> says;
    int darkest = -1; // the mask's darkest and brightest grey, or -1: any
    int brightest = -1;
    long mostBetween = -1; // at most this many greys between 0 and 255, or -1: any
};

// clang-format off
const MaskCase maskCases[] = {
    // A circle: smoothed edges only, not a 16-fold blow-up of a 16 x 16 drawing.
    {"SVG icon drawn at the mask's size", svgIcon("<circle cx='8' cy='8' r='6'/>") + ">picture.svg", "picture.svg",
     {"transparency (the transparent part is a shape: ", "% of the inner picture)"}, 0, 255, 1500},
    {"SVGZ icon drawn at the mask's size",
     svgIcon("<circle cx='8' cy='8' r='6'/>") + "| gzip >picture.svgz", "picture.svgz",
     {"transparency (the transparent part is a shape: "}, 0, 255, 1500},
    {"transparent-background icon", "convert -size 48x48 xc:none -fill black -draw 'circle 24,24 24,6' icon.png",
     "icon.png", {"transparency (the transparent part is a shape: "}, 0, 255},
    {"PNG with its lower half transparent",
     lowerHalfTransparent + "picture.png",
     "picture.png",
     {"transparency (the transparent part is a shape: 50 % of the inner picture)",
      "50 % of the mask passes at the start threshold 0.5"},
     0, 255},
    {"opaque with a 3-pixel transparent frame",
     topWhite + "-alpha set -bordercolor none -compose over -border 3 picture.png", "picture.png",
     {"brightness (transparent only at the edges or in a few pixels: 0 %; levels 0–255 already)"}, 0, 255},
    {"opaque with a few transparent pixels",
     topWhite + "-alpha set -channel A -fx 'i % 16 == 5 && j % 16 == 7 ? 0 : 1' +channel picture.png",
     "picture.png", {"brightness (transparent only at the edges or in a few pixels: 0."}},
    {"opaque photo", "convert -size 300x200 -seed 2 plasma: picture.jpg", "picture.jpg",
     {"brightness (no transparency; levels stretched from "}, 0, 255},
    {"dark picture, levels stretched",
     "convert -size 256x256 gradient:'rgb(95,95,95)'-'rgb(15,15,15)' picture.png", "picture.png",
     {"brightness (no transparency; levels stretched from 15–95 to 0–255)"}, 0, 255},
    {"dark picture, levels kept",
     "convert -size 256x256 gradient:'rgb(95,95,95)'-'rgb(15,15,15)' picture.png", "--keep-levels picture.png",
     {"brightness (no transparency; levels kept at 15–95)", "0 % of the mask passes",
      "warning: nothing will be drawn at the start threshold"},
     15, 95},
    {"flat grey", "convert -size 64x64 xc:gray30 picture.png", "picture.png",
     {"one grey throughout (77), left as it is", "warning: nothing will be drawn at the start threshold"}, 77, 77},
    {"white", "convert -size 64x64 xc:white picture.png", "picture.png",
     {"100 % of the mask passes", "warning: all of the disc will be drawn at the start threshold"}, 255, 255},
    {"transparency forced on an opaque picture", topWhite + "picture.png", "--alpha picture.png",
     {"transparency (chosen with --alpha)", "warning: all of the disc will be drawn at the start threshold"}, 255,
     255},
    {"brightness forced on a transparent-background icon",
     lowerHalfTransparent + "picture.png",
     "--brightness picture.png", {"brightness (chosen with --brightness; levels 0–255 already)"}, 0, 255},
};
// clang-format on

void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }

class MakeMaskWays : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MakeMaskWays, SaysWhichWayAndWhyAndWhatPasses)
{
    const MaskCase& c = GetParam();
    const Folder work;
    const CommandResult run = work.makeMask(c.make, c.arguments);
    ASSERT_EQ(run.status, 0) << run.output;

    expectSaidInOrder(run.output, c.says, "warning");

    const WrittenMask mask(work.read("alpha.ppm"));
    ASSERT_EQ(mask.header, "P5\n256 256\n255\n");
    ASSERT_EQ(mask.pixels.size(), 256u * 256u);
    if (c.darkest >= 0) {
        EXPECT_EQ(mask.darkest(), c.darkest);
        EXPECT_EQ(mask.brightest(), c.brightest);
    }
    if (c.mostBetween >= 0) {
        EXPECT_LE(mask.between(), c.mostBetween);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, MakeMaskWays, ::testing::ValuesIn(maskCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The brightness way's greys, computed here from the picture's own values:
// the Rec. 601 luma rounded to the nearest level (not dithered, not cut off),
// then stretched linearly to 0-255.
TEST(MakeMaskLevels, TheGreysAreTheRoundedLumaStretchedLinearly)
{
    const Folder work;
    const CommandResult keptRun =
        work.makeMask("convert -size 97x61 -seed 3 plasma: -resize 256x256! -level 0,300% -depth 8 picture.png",
                      "--keep-levels picture.png kept.ppm");
    ASSERT_EQ(keptRun.status, 0) << keptRun.output;
    const CommandResult run = work.makeMask("", "picture.png stretched.ppm");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string rgb = work.run("convert picture.png -flip -depth 8 rgb:-").output;
    ASSERT_EQ(rgb.size(), 3u * 256 * 256);

    const WrittenMask kept(work.read("kept.ppm"));
    const WrittenMask stretched(work.read("stretched.ppm"));
    ASSERT_EQ(kept.pixels.size(), 256u * 256);
    ASSERT_EQ(stretched.pixels.size(), 256u * 256);
    const auto* values = reinterpret_cast<const unsigned char*>(rgb.data());
    long offByOne = 0;
    for (std::size_t i = 0; i < kept.pixels.size(); ++i) {
        const double luma = 0.299 * values[3 * i] + 0.587 * values[3 * i + 1] + 0.114 * values[3 * i + 2];
        const int difference = std::abs(kept.bytes()[i] - static_cast<int>(std::lround(luma)));
        ASSERT_LE(difference, 1) << "pixel " << i << ": luma " << luma << ", grey " << int(kept.bytes()[i]);
        offByOne += difference;
    }
    // ImageMagick weighs with more decimals; only greys near a half differ.
    EXPECT_LE(offByOne, 256 * 256 / 100);

    const int darkest = kept.darkest();
    const int brightest = kept.brightest();
    ASSERT_LT(brightest, 128) << "the picture is meant to be dark";
    EXPECT_NE(run.output.find("levels stretched from " + std::to_string(darkest) + "–" + std::to_string(brightest) +
                              " to 0–255"),
              std::string::npos)
        << run.output;
    for (std::size_t i = 0; i < kept.pixels.size(); ++i) {
        const long expected = std::lround((kept.bytes()[i] - darkest) * 255.0 / (brightest - darkest));
        ASSERT_EQ(stretched.bytes()[i], expected) << "pixel " << i << ", kept grey " << int(kept.bytes()[i]);
    }
}

// The same drawing as an SVG of nominal size 16 and as a 256 x 256 PNG gives
// the same mask.
TEST(MakeMaskTwins, AnSvgGivesTheMaskOfItsPngTwin)
{
    const Folder work;
    const CommandResult fromSvg = work.makeMask(
        svgIcon("<circle cx='8' cy='8' r='6'/><rect x='2' y='13' width='12' height='2'/>") +
            ">icon.svg && convert -size 256x256 xc:none -fill black -draw 'circle 127.5,127.5 223.5,127.5' "
            "-draw 'rectangle 32,208 223,239' icon.png",
        "icon.svg from_svg.ppm");
    ASSERT_EQ(fromSvg.status, 0) << fromSvg.output;
    const CommandResult fromPng = work.makeMask("", "icon.png from_png.ppm");
    ASSERT_EQ(fromPng.status, 0) << fromPng.output;

    const WrittenMask svg(work.read("from_svg.ppm"));
    const WrittenMask png(work.read("from_png.ppm"));
    ASSERT_EQ(svg.pixels.size(), png.pixels.size());
    long sum = 0, within16 = 0;
    for (std::size_t i = 0; i < svg.pixels.size(); ++i) {
        const int difference = std::abs(svg.bytes()[i] - png.bytes()[i]);
        sum += difference;
        within16 += difference <= 16 ? 1 : 0;
    }
    const double count = static_cast<double>(svg.pixels.size());
    EXPECT_LE(sum / count, 3.0);
    EXPECT_GE(within16 / count, 0.99);
}

} // namespace
