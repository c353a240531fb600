/*
 * Checks the PGM mask reader and the demo's image loading. Each MaskCase is written to a real
 * temporary file and fed to readMask, and the test compares the stream's error lines, the failed
 * checks in the report, the width and height, and the pixel buffer with what the case expects. A
 * second table checks where the first failed check stopped reading. The LoadImage tests run the
 * demo's own loader against a real file and a missing one.
 */
#include "alpha_test_demo.h"
#include "mask_file_stream.h"
#include "mask_reading.h"
#include "test_case_name.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Sixteen distinct bytes fill a 4 x 4 mask at one byte a pixel, so a shifted or dropped byte shows
// in the comparison.
const std::string sixteen = "ABCDEFGHIJKLMNOP";

struct MaskCase {
    const char* name;
    std::string file;
    int errorLines;
    std::int32_t width;
    std::int32_t height;
    // The whole pixel buffer; nullopt where no buffer is made.
    std::optional<std::string> pixels;
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }

// Builds the zero padding expected where the file ends before the pixel section does, as in "file
// ends right after maxval", which expects 16 zero bytes.
std::string zeros(std::size_t n) { return std::string(n, '\0'); }

// An engaged but empty pixels string, as in "zero by zero", still requires a non-null buffer. Only
// nullopt requires none.
const MaskCase cases[] = {
    {"four by four", "P5\n4 4\n255\n" + sixteen, 0, 4, 4, sixteen},
    {"carriage returns", "P5\r\n4 4\r\n255\r\n" + sixteen, 0, 4, 4, sixteen},
    {"white space around the magic", " \n P \n 5\n4 4\n255\n" + sixteen, 0, 4, 4, sixteen},
    {"text after P5", "P5 # made by hand\n4 4\n255\n" + sixteen, 0, 4, 4, sixteen},
    {"comment line after the magic line", "P5\n# comment\n4 4\n255\n" + sixteen, 4, 0, 0, ""},
    {"colour magic P6", "P6\n2 2\n255\n" + sixteen, 1, 2, 2, "ABCD"},
    {"lower-case p", "p5\n4 4\n255\n" + sixteen, 1, 4, 4, sixteen},
    {"maxval in hexadecimal", "P5\n4 4\n0xff\n" + sixteen, 0, 4, 4, sixteen},
    {"maxval in upper-case hexadecimal", "P5\n4 4\n0XFF\n" + sixteen, 0, 4, 4, sixteen},
    {"maxval in octal", "P5\n4 4\n0377\n" + sixteen, 0, 4, 4, sixteen},
    {"maxval 65535", "P5\n4 4\n65535\n" + sixteen, 1, 4, 4, sixteen},
    {"maxval 0255 is octal 173", "P5\n4 4\n0255\n" + sixteen, 1, 4, 4, sixteen},
    {"signed numbers", "P5\n+4 +4\n+255\n" + sixteen, 0, 4, 4, sixteen},
    {"width 0512 is octal", "P5\n0512 1\n255\n" + std::string(330, 'w'), 0, 330, 1, std::string(330, 'w')},
    {"hexadecimal width", "P5\n0x10 1\n255\n" + sixteen, 0, 16, 1, sixteen},
    {"0x without a digit", "P5\n0xg 1\n255\n" + sixteen, 4, 0, 0, ""},
    {"maxval, a space, then pixels", "P5\n2 2\n255 AB\nCDEF", 0, 2, 2, "CDEF"},
    {"magic line over 1023 bytes", "P5" + std::string(1023, '#') + " 3 1\n255\nxyz", 0, 3, 1, "xyz"},
    {"file ends right after maxval", "P5\n4 4\n255", 2, 4, 4, zeros(16)},
    {"pixel section one byte short", "P5\n4 4\n255\n" + sixteen.substr(0, 15), 1, 4, 4,
     sixteen.substr(0, 15) + zeros(1)},
    {"trailing bytes", "P5\n4 4\n255\n" + sixteen + "more", 0, 4, 4, sixteen},
    {"zero by zero", "P5\n0 0\n255\n", 0, 0, 0, ""},
    {"empty file", "", 6, 0, 0, ""},
    {"ends after the magic line", "P5\n", 4, 0, 0, ""},
    {"number of 15 characters at most", "P5\n0000000000000004 255\n", 0, 0, 4, ""},
    {"sizes beyond 32 bits are clamped", "P5\n99999999999 -99999999999\n255\n", 1, INT32_MAX, INT32_MIN, std::nullopt},
    {"negative width", "P5\n-4 4\n255\n" + sixteen, 1, -4, 4, std::nullopt},
    {"product beyond 32 bits", "P5\n65536 65536\n255\n" + sixteen, 1, 65536, 65536, std::nullopt},
};

// A real file holding bytes, binary as the program opens it, on every
// platform; rewound to its start. Null when none can be made.
std::FILE* fileHolding(const std::string& bytes)
{
    // std::tmpfile opens in binary update mode, so "\r\n" reaches the reader unchanged and the
    // "carriage returns" case tests the reader rather than the C library.
    std::FILE* file = std::tmpfile();
    if (file && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::fclose(file);
        return nullptr;
    }
    if (file) {
        // Without the rewind, the reader would start at the end of what was just written.
        std::rewind(file);
    }
    return file;
}

class MaskReading : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskReading, GivesTheErrorLinesAndFields)
{
    const MaskCase& c = GetParam();
    std::FILE* file = fileHolding(c.file);
    ASSERT_NE(file, nullptr);
    MaskFileStream in(file);
    std::ostringstream errors;
    // No case expects -7, so each case also proves that readMask writes both sizes.
    std::int32_t width = -7, height = -7;
    std::uint8_t* pixels = nullptr;

    MaskReadReport report;
    readMask(in, width, height, pixels, errors, &report);

    // The report, filled in beside the reading, names as many failed checks.
    int failedChecks = 0;
    for (const MaskReadReport::Check& check : report.checks) {
        failedChecks += check.failed ? 1 : 0;
    }
    EXPECT_EQ(failedChecks, c.errorLines);
    std::string expectedErrors;
    for (int i = 0; i < c.errorLines; ++i) {
        expectedErrors += "ppm format error\n";
    }
    EXPECT_EQ(errors.str(), expectedErrors);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    if (c.pixels) {
        ASSERT_NE(pixels, nullptr);
        // Only the expected number of bytes is compared, so a buffer larger than c.pixels is not a
        // failure.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(pixels), c.pixels->size()), *c.pixels);
    } else {
        EXPECT_EQ(pixels, nullptr);
    }
    std::free(pixels);
    std::fclose(file);
}

// gtest accepts only letters, digits and underscores in a test name, so the readable case names go
// through testCaseName.
INSTANTIATE_TEST_SUITE_P(Files, MaskReading, ::testing::ValuesIn(cases),
                         [](const auto& info) { return testCaseName(info.param.name); });

struct ReportCase {
    const char* file;
    MaskCheck firstFailed;
    bool startedClean;
    bool endedClean;
    std::uint64_t endOffset;
};

// Where the first failed check stood: what a tool needs to point at the fault.
TEST(MaskReadReport, NamesTheFirstFailedCheckAndWhereItEnded)
{
    // endOffset is the byte position where the failed check stopped reading. For "P5\n4
    // 4\n255\nABC", the header is 11 bytes, and 3 pixel bytes bring it to 14. For "P5\n1
    // 1\n65535", the 7 bytes before maxval plus its 5 digits give 12.
    const ReportCase cases[] = {
        {"Q5\n4 4\n255\n", MaskCheck::magicFirst, true, true, 1},
        {"P6\n1 1\n255\nA", MaskCheck::magicSecond, true, true, 2},
        {"P5\n# GIMP\n4 4\n255\n", MaskCheck::width, true, false, 3},
        {"P5", MaskCheck::width, false, false, 2},
        {"P5\n4 x\n255\n", MaskCheck::height, true, false, 5},
        {"P5\n1 1\n65535\nA", MaskCheck::maxval, true, true, 12},
        {"P5\n4 4\nabc\n", MaskCheck::maxval, true, false, 7},
        {"P5\n4 4\n", MaskCheck::maxval, true, false, 7},
        {"P5\n4 4\n255\nABC", MaskCheck::pixels, true, false, 14},
    };
    for (const ReportCase& c : cases) {
        std::FILE* file = fileHolding(c.file);
        ASSERT_NE(file, nullptr);
        MaskFileStream in(file);
        std::ostringstream errors;
        std::int32_t width = 0, height = 0;
        std::uint8_t* pixels = nullptr;
        MaskReadReport report;
        readMask(in, width, height, pixels, errors, &report);
        // Casting the enum to an index relies on MaskCheck listing the checks in the order
        // report.checks holds them.
        for (int check = 0; check < static_cast<int>(c.firstFailed); ++check) {
            EXPECT_FALSE(report.checks[check].failed) << c.file << " check " << check;
        }
        const MaskReadReport::Check& first = report[c.firstFailed];
        EXPECT_TRUE(first.failed) << c.file;
        EXPECT_EQ(first.startedClean, c.startedClean) << c.file;
        EXPECT_EQ(first.endedClean, c.endedClean) << c.file;
        EXPECT_EQ(first.endOffset, c.endOffset) << c.file;
        std::free(pixels);
        std::fclose(file);
    }
}

// The demo's own loadImage: the progress line, then the reading.
TEST(LoadImage, AnnouncesTheFileAndReadsIt)
{
    const std::string name = testing::TempDir() + "load_image_test.ppm";
    std::ofstream(name, std::ios::binary) << "P5\n4 4\n255\n" << sixteen;

    std::ostringstream out, err;
    // Swapping the stream buffers captures what loadImage prints without touching the process's
    // real output.
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    AlphaTestDemo demo(name.c_str());
    demo.loadImage();
    // The old buffers go back before out and err are destroyed, or std::cout and std::cerr would
    // point at freed buffers for the rest of the run.
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);

    EXPECT_EQ(out.str(), "Reading image from file \"" + name + "\" \n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(demo.imageFileName, name.c_str());
    EXPECT_EQ(demo.imageWidth, 4);
    EXPECT_EQ(demo.imageHeight, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(demo.pixels), 16), sixteen);
    // The program keeps its buffer to the end; the test hands it back.
    std::free(demo.pixels);
}

TEST(LoadImage, AFileThatCannotBeOpenedEndsTheProcess)
{
    // A path under a directory that does not exist makes the open fail, which exercises
    // loadImage's exit path.
    AlphaTestDemo demo("/nonexistent/alpha.ppm");
    // exit(-1): POSIX keeps the low eight bits of the status, Windows all 32.
    const auto statusMinusOne = [](int status) {
        return ::testing::ExitedWithCode(255)(status) || ::testing::ExitedWithCode(-1)(status);
    };
    // The regex must match the whole standard error output, so any extra output from loadImage
    // fails the test.
    EXPECT_EXIT(demo.loadImage(), statusMinusOne, "^no ppm image\n$");
}

TEST(AlphaTestDemo, StartValues)
{
    static const char name[] = "alpha.ppm";
    AlphaTestDemo demo(name);
    EXPECT_EQ(demo.zoom, 1.5);
    EXPECT_EQ(demo.imageFileName, name);
    EXPECT_TRUE(demo.alphaTestEnabled);
    EXPECT_EQ(demo.alphaThreshold, 0.5);
    EXPECT_FALSE(demo.rotating);
    // The constructor is expected to register the demo as activeApplication.
    EXPECT_EQ(activeApplication, &demo);
}

} // namespace
