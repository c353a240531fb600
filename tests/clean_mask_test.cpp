// The clean remake of a faulty greyscale PGM, over a table of files: what it
// makes, and that a header asking for more pixels than the file has bytes
// gives nothing rather than a buffer of the header's size.
#include "clean_mask.h"
#include "mask_survey.h"
#include "test_case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CleanCase {
    const char* name;
    std::string file;
    std::string clean; // empty: none
};

const std::string cleanHeader = "P5\n2 2\n255\n";

const CleanCase cleanCases[] = {
    {"a GIMP comment", "P5\n# Created by GIMP\n2 2\n255\nABCD", cleanHeader + "ABCD"},
    {"plain text, comments between the values", "P2 2 2 # sizes\n255\n0 64 # row\n128 255\n",
     cleanHeader + std::string("\x00\x40\x80\xff", 4)},
    {"maxval 15, scaled and rounded", "P5\n2 2\n15\n" + std::string("\x00\x01\x08\x0f", 4),
     cleanHeader + std::string("\x00\x11\x88\xff", 4)},
    {"16 bits, big-endian", "P5\n2 2\n65535\n" + std::string("\x00\x00\x80\x00\xff\xff\x01\x01", 8),
     cleanHeader + std::string("\x00\x80\xff\x01", 4)},
    {"a grey above maxval taken as maxval", "P2\n1 1\n100\n250\n", "P5\n1 1\n255\n\xff"},
    {"pixel section cut short", "P5\n2 2\n255\nABC", ""},
    {"plain text cut short", "P2\n2 2\n255\n1 2 3\n", ""},
    {"a colour file", "P6\n1 1\n255\nABC", ""},
    {"a width of 20 digits", "P5\n12345678901234567890 1\n255\nAB", ""},
    {"100000 x 100000 with a few bytes", "P5 100000 100000 255\nABCD", ""},
    {"maxval 0", "P5\n1 1\n0\nA", ""},
    {"no maxval", "P5\n1 1\n", ""},
};

class CleanMask : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanMask, RemakesWhatTheFileHolds)
{
    const CleanCase& c = GetParam();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.file.data());
    const std::vector<std::uint8_t> made = cleanMask(bytes, c.file.size());
    EXPECT_EQ(std::string(made.begin(), made.end()), c.clean);
    if (!made.empty()) {
        EXPECT_EQ(surveyMaskBytes(made.data(), made.size()).errorLines, "") << "the program finds faults in the remake";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CleanMask, ::testing::ValuesIn(cleanCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
