// check_mask against the real program: over a table of files, its verdict and
// the lines it says the program prints agree with what the program does.
#include "demo_process.h"
#include "mask_files.h"
#include "program_test.h"
#include "shell_command.h"
#include "said_in_order.h"
#include "test_case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The check_mask program under test, named by the macro CHECK_MASK_EXECUTABLE.
const std::string checkMask = CHECK_MASK_EXECUTABLE;

// Reads a fuzzing seed by its file name; the seeds double as the files of the table.
std::string seed(const char* name) { return readFile(std::string(FUZZ_SEEDS_DIR) + "/" + name); }

// One file for both the real program and check_mask. status is check_mask's expected exit status:
// 0 where the program reads the file with no error line, 1 where it prints one.
struct CheckCase {
    const char* name;
    std::optional<std::string> file; // none: no file at all
    int status;
    std::string says; // in check_mask's explanation
};

const std::string header = "P5\n4 4\n255\n";
// Sixteen bytes fill the pixel section of a 4 x 4 image exactly.
const std::string sixteen = "ABCDEFGHIJKLMNOP";

std::vector<CheckCase> checkCases()
{
    return {
        {"the shipped sample", readFile(SAMPLE_MASK), 0, "reads this mask without an error line"},
        {"four by four", seed("four_by_four.pgm"), 0, "Sizes the program uses: 4 x 4"},
        {"carriage returns", seed("carriage_returns.pgm"), 0, "without an error line"},
        {"text after the magic", seed("text_after_magic.pgm"), 0, "without an error line"},
        {"spaced magic", seed("spaced_magic.pgm"), 0, "without an error line"},
        {"hexadecimal maxval", seed("hex_maxval.pgm"), 0, "without an error line"},
        {"trailing bytes", seed("trailing.pgm"), 0, "without an error line"},
        {"magic line over 1023 bytes", seed("long_magic_line.pgm"), 0, "3 x 1 is not a power of two"},
        {"zero by zero", seed("zero_by_zero.pgm"), 0, "no pixels"},
        {"comment line", seed("comment_line.pgm"), 1, "a comment line \"# comment\" at byte 3 (line 2)"},
        {"GIMP comment", "P5\n# Created by GIMP version 2.10.34 PNM plug-in\n4 4\n255\n" + sixteen, 1,
         "\"# Created by GIMP version 2.10.34 PNM plug-in\""},
        {"colour file", seed("colour.pgm"), 1, "P6 is a colour file"},
        {"plain-text grey file", "P2\n2 2\n255\n1 2 3 4\n", 1, "P2 is a plain-text grey file"},
        {"lower-case p", seed("lower_case.pgm"), 1, "lower-case p"},
        {"a PNG renamed", std::string("\x89PNG\r\n\x1a\n", 8) + sixteen, 1, "begins with byte 0x89, not P"},
        {"maxval 65535", seed("maxval_65535.pgm"), 1, "maxval 65535 at byte 12 (line 3)"},
        {"maxval 15", "P5\n4 4\n15\n" + sixteen, 1, "maxval 15"},
        {"a word for the maxval", "P5\n4 4\nabc\n" + sixteen, 1,
         "maxval: no number where the maxval should be: 'abc' at byte 7 (line 3)"},
        {"ends before the maxval", "P5\n4 4\n", 1,
         "maxval: the file ends at byte 7 (line 3), before the maxval: the header is cut short"},
        {"ends inside the maxval", "P5\n4 4\n25", 1, "maxval: the file ends at byte 9 (line 3), inside the maxval"},
        {"comment line for the maxval", "P5\n4 4\n# GIMP\n255\n" + sixteen, 1,
         "maxval: a comment line \"# GIMP\" at byte 7 (line 3)"},
        {"a word for the height", "P5\n4 x\n255\n" + sixteen, 1,
         "height: no number where the height should be: 'x' at byte 5 (line 2); fix the header or remake the mask "
         "with tools/make_mask.sh."},
        {"one byte short", seed("one_byte_short.pgm"), 1, "15: 1 byte short"},
        {"ends after maxval", seed("ends_after_maxval.pgm"), 1, "ends right after the maxval"},
        {"ends after the magic line", "P5\n", 1, "the file ends at byte 3 (line 2), before the width"},
        {"empty file", "", 1, "the file is empty"},
        {"no buffer for the sizes", seed("clamped.pgm"), 1, "no buffer can hold 2147483647 x -2147483648"},
        {"widest", seed("widest.pgm"), 1, "2147483645 bytes short"},
        {"no file", std::nullopt, 1, "cannot be opened"},
    };
}

// Lets googletest name a failing parameter by its name rather than dumping its fields.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// The lines check_mask lists under "The program prints:".
std::string listedLines(const std::string& report)
{
    std::istringstream in(report);
    std::string lines;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && line.rfind("  ", 0) == 0) {
        lines += line.substr(2) + "\n";
    }
    return lines;
}

// The program's last line of standard output (its progress line, after the
// key help) and its standard error.
std::string programLines(DemoProcess& program)
{
    const std::string out = program.standardOutput();
    // Starting the search at size() - 2 passes over the final newline. For "a\nb\n" it starts at
    // index 2, finds the newline at 1, and the last line is "b\n". With no newline at all, npos +
    // 1 wraps to 0 and the whole output is taken.
    const std::size_t start = out.rfind('\n', out.size() - 2);
    const std::string last = out.substr(start + 1);
    // The last line counts only as a progress line starting "Reading image". Its newline is kept,
    // so standard error follows it as further lines.
    return (last.rfind("Reading image", 0) == 0 ? last : "") + program.standardError();
}

class CheckMask : public ProgramTestBase<::testing::TestWithParam<CheckCase>> {};

TEST_P(CheckMask, AgreesWithTheProgram)
{
    const CheckCase& c = GetParam();
    // With no file the program is expected to quit by itself within 20 seconds rather than show a
    // window; its exit status is not checked.
    RunningDemo demo(c.file);
    if (c.file) {
        ASSERT_TRUE(demo.waitUntilShown());
    } else {
        int status = 0;
        ASSERT_TRUE(demo.process().waitForExit(20, status));
    }
    // check_mask runs in the demo's folder on the relative name alpha.ppm.
    const CommandResult check =
        runShell("cd " + shellQuoted(demo.dir().path()) + " && " + shellQuoted(checkMask) + " alpha.ppm");

    const std::string programErrors = demo.process().standardError();
    // check_mask's status must follow whether the program wrote to standard error, and the lines
    // it lists must match the program's, before either is held against the table.
    EXPECT_EQ(check.status, programErrors.empty() ? 0 : 1) << programErrors << check.output;
    EXPECT_EQ(listedLines(check.output), programLines(demo.process())) << check.output;
    EXPECT_EQ(check.status, c.status) << check.output;
    // The expected text may sit anywhere in the report.
    EXPECT_NE(check.output.find(c.says), std::string::npos) << check.output;
}

INSTANTIATE_TEST_SUITE_P(Files, CheckMask, ::testing::ValuesIn(checkCases()),
                         [](const auto& info) { return testCaseName(info.param.name); });

// In the "greys 15 to 95" case the greys are 15, 64 and 95. At 0.3, 0.3 x 255 = 76.5 lets only 95
// through, one pixel in three, or 33 %. At 0.4, 0.4 x 255 = 102 lets none through.
struct ShareCase {
    const char* name;
    std::string file;
    // In check_mask's report, in this order; a warning is expected only when
    // one of these says "Warning".
    std::vector<std::string> says;
};

// Grey 128 is the least that passes 0.5 (128 / 255 >= 0.5, 127 / 255 not).
const ShareCase shareCases[] = {
    {"half mask",
     halfMask(256, 256),
     {"Grey values from 0 to 255", "50 % of the mask passes at the start threshold 0.5.",
      "  0.0 |########################################| 100 %", "  0.5 |####################                    | 50 %",
      "  1.0 |####################                    | 50 %"}},
    {"all zero",
     uniformMask(4, 4, 0),
     {"Grey values from 0 to 0", "0 % of the mask passes at the start threshold 0.5.",
      "Warning: nothing will be drawn at the start threshold", "  0.0 |########################################| 100 %",
      "  0.1 |                                        | 0 %"}},
    {"all white",
     uniformMask(4, 4, 255),
     {"100 % of the mask passes", "Warning: all of the disc will be drawn at the start threshold",
      "  1.0 |########################################| 100 %"}},
    {"greys 127 and 128",
     pgmFile(2, 1, "\x7f\x80"),
     {"Grey values from 127 to 128", "50 % of the mask passes at the start threshold 0.5."}},
    {"greys 15 to 95",
     pgmFile(3, 1, "\x0f\x40\x5f"),
     {"Grey values from 15 to 95", "0 % of the mask passes", "Warning: nothing will be drawn",
      "  0.3 |#############                           | 33 %", "  0.4 |                                        | 0 %"}},
    // One pixel of 1024: a share that is neither nothing nor everything never
    // reads 0 % or 100 %.
    {"one pixel in 1024",
     pgmFile(32, 32, std::string(1023, '\0') + "\xff"),
     {"0.1 % of the mask passes at the start threshold 0.5."}},
    {"all but one pixel in 1024",
     pgmFile(32, 32, std::string(1023, '\xff') + std::string(1, '\0')),
     {"99.9 % of the mask passes at the start threshold 0.5."}},
};

void PrintTo(const ShareCase& c, std::ostream* out) { *out << c.name; }

class CheckMaskShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(CheckMaskShares, SaysWhatPassesAtTheThreshold)
{
    const ShareCase& c = GetParam();
    // The file alone goes into a fresh folder, and check_mask gets its full path; the program
    // itself is not run here.
    TempDir work;
    work.write("alpha.ppm", c.file);
    const CommandResult check = runShell(shellQuoted(checkMask) + " " + shellQuoted(work.file("alpha.ppm")));
    EXPECT_EQ(check.status, 0) << check.output;
    // Matching the texts in order catches a report with the right lines in the wrong sequence.
    expectSaidInOrder(check.output, c.says, "Warning");
}

INSTANTIATE_TEST_SUITE_P(Masks, CheckMaskShares, ::testing::ValuesIn(shareCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

struct CallCase {
    const char* name;
    std::string arguments;
    int status;
    // Output is compared from its start, so check_mask may print more after it.
    std::string output; // all of it, standard error included
};

const std::string usage = "usage: check_mask FILE\n";

const CallCase callCases[] = {
    {"--help", "--help", 0, usage},
    {"-h", "-h", 0, usage},
    {"no file", "", 2, usage},
    {"two files", "a.ppm b.ppm", 2, usage},
};

void PrintTo(const CallCase& c, std::ostream* out) { *out << c.name; }

class CheckMaskCalls : public ::testing::TestWithParam<CallCase> {};

// It names itself as it was started, without its folder.
TEST_P(CheckMaskCalls, PrintsItsUsageWhenAskedOrCalledWrongly)
{
    const CallCase& c = GetParam();
    // 2>&1 folds standard error into the output, so the usage is found on either stream.
    const CommandResult check = runShell(shellQuoted(checkMask) + " " + c.arguments + " 2>&1");
    EXPECT_EQ(check.status, c.status) << check.output;
    // Only the start of the output has to match the usage; whatever follows is checked separately.
    EXPECT_EQ(check.output.substr(0, c.output.size()), c.output) << check.output;
    // Required for every call, including the wrong ones that end with status 2.
    EXPECT_NE(check.output.find("Exit status: 0"), std::string::npos) << check.output;
}

INSTANTIATE_TEST_SUITE_P(Calls, CheckMaskCalls, ::testing::ValuesIn(callCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
