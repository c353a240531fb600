// tools/show_frame_calls.sh on the real program, on an X server of its own:
// the last frame's GL calls after some keys, in the text form of the page's
// panel, against the frame the trace tests expect.
#include "expected_frame.h"
#include "shell_command.h"
#include "test_case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ScriptCase {
    const char* description;
    std::string keys;
    FrameState state;
};

class FrameCallsScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(FrameCallsScript, PrintsTheLastFrameAfterTheKeys)
{
    const ScriptCase& c = GetParam();
    // No display: the script starts its own X server.
    const CommandResult result = runShell(
        "env -u DISPLAY bash " + shellQuoted(SHOW_FRAME_CALLS_SCRIPT) + " --program " + shellQuoted(DEMO_EXECUTABLE) +
        " --frame-calls " + shellQuoted(FRAME_CALLS_EXECUTABLE) + " --keys " + shellQuoted(c.keys) + " 2>&1");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(frameTextDifference(textLines(result.output), expectedFrameText(c.state)), "") << result.output;
}

FrameState raised()
{
    FrameState s;
    s.threshold = 0.5 + 0.025;
    return s;
}

FrameState raisedAndOff()
{
    FrameState s = raised();
    s.alphaTest = false;
    return s;
}

// The numbers of three zoom steps and a threshold step, whose shortest forms
// are long.
FrameState zoomedThriceAndRaised()
{
    FrameState s = raised();
    s.zoom = 1.5 * 1.1 * 1.1 * 1.1;
    return s;
}

FrameState zoomedAndSpinning()
{
    FrameState s;
    s.zoom = 1.5 * 1.1;
    s.spinning = true;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FrameCallsScript,
    ::testing::Values(ScriptCase{"threshold raised", "x", raised()},
                      ScriptCase{"threshold raised, alpha test off", "xa", raisedAndOff()},
                      ScriptCase{"zoomed in and spinning", "+ ", zoomedAndSpinning()},
                      ScriptCase{"zoomed in thrice, threshold raised", "+++x", zoomedThriceAndRaised()}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return testCaseName(info.param.description); });

} // namespace
