// The real program's console output, window and exit status.
#include "mask_files.h"
#include "program_test.h"
#include "shell_command.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// The key help as the console shows it, byte for byte, shared with the page's
// test.
const std::string keyHelp = readFile(KEY_HELP_FILE);
const std::string progressLine = "Reading image from file \"alpha.ppm\" \n";

using ProgramConsole = ProgramTest;

std::string xwininfo(const std::string& display)
{
    return runShell("xwininfo -display " + display + " -name '" + demoTitle + "' 2>&1").output;
}

TEST_F(ProgramConsole, PrintsTheKeyHelpAndOpensItsWindow)
{
    RunningDemo demo(uniformMask(4, 4, 255));
    ASSERT_TRUE(demo.waitUntilShown());
    EXPECT_EQ(demo.process().standardOutput(), keyHelp + progressLine);
    EXPECT_EQ(demo.process().standardError(), "");

    const std::string info = xwininfo(sharedDisplay().name());
    EXPECT_NE(info.find(std::string("\"") + demoTitle + "\""), std::string::npos) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Width: 512\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Height: 512\n"))) << info;
}

TEST_F(ProgramConsole, WithoutTheImageFileItStopsWithStatusMinusOne)
{
    RunningDemo demo(std::nullopt);
    int status = 0;
    ASSERT_TRUE(demo.process().waitForExit(20, status));
    EXPECT_EQ(status, 255);
    EXPECT_EQ(demo.process().standardOutput(), keyHelp);
    EXPECT_EQ(demo.process().standardError(), "no ppm image\n");
}

// GLUT's own messages begin with the program's name, not the window's title.
TEST_F(ProgramConsole, GlutNamesTheProgramInItsMessages)
{
    TempDir work;
    work.write("alpha.ppm", uniformMask(4, 4, 255));
    // A screen the server does not have: the display cannot be opened.
    DemoProcess demo(sharedDisplay().name() + ".9", work.path());
    int status = 0;
    ASSERT_TRUE(demo.waitForExit(20, status));
    EXPECT_NE(status, 0);
    // The message itself is the platform's: a display that cannot be opened,
    // or under Wine a window that cannot be made.
    const std::string errors = demo.standardError();
    EXPECT_EQ(errors.rfind("freeglut (alpha_test_demo): ", 0), 0u) << errors;
}

TEST_F(ProgramConsole, ClosingTheWindowEndsWithStatusZero)
{
    RunningDemo demo(uniformMask(4, 4, 255));
    ASSERT_TRUE(demo.waitUntilShown());
    demo.window().close();
    int status = -1;
    ASSERT_TRUE(demo.process().waitForExit(10, status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(demo.process().standardOutput(), keyHelp + progressLine);
    EXPECT_EQ(demo.process().standardError(), "");
}

TEST_F(ProgramConsole, ReportsFormatErrorsAndKeepsRunning)
{
    const struct {
        std::string mask;
        int errorLines;
    } table[] = {
        {"P6\n4 4\n255\n" + std::string(48, 'c'), 1},
        {"", 6},
        {"P5\n2147483647 2\n255\n", 1},
        {"P5\n4 4\n255\n" + std::string(15, '\xff'), 1},
    };
    for (const auto& row : table) {
        RunningDemo demo(row.mask);
        ASSERT_TRUE(demo.waitUntilShown()) << row.mask.substr(0, 20);
        std::string errors;
        for (int i = 0; i < row.errorLines; ++i) {
            errors += "ppm format error\n";
        }
        EXPECT_EQ(demo.process().standardOutput(), keyHelp + progressLine);
        EXPECT_EQ(demo.process().standardError(), errors);
        int status = 0;
        EXPECT_FALSE(demo.process().waitForExit(0.3, status)) << "still running";
    }
}

} // namespace
