#pragma once

#include <string>
#include <vector>

// What the program's state is when it draws a frame.
struct FrameState {
    bool spinning = false;
    bool alphaTest = true;
    double threshold = 0.5;
    double zoom = 1.5;
};

// The frame's GL calls in the text form that the page's panel and
// tools/show_frame_calls.sh print (gl_call_text's callText): one call a line,
// in C form with the enum names, numbers in the fewest digits that read back
// as the same value (as float or double, as the entry point takes them). The
// calls and their order are those the trace tests check, and GLUT's swap ends
// the frame; the fan is expectedFan's, worked out by the program's own
// rimVertex.
std::vector<std::string> expectedFrameText(const FrameState& state);

// Empty when the frame text shown is the expected one, call for call and
// number for number; else what differs first.
std::string frameTextDifference(const std::vector<std::string>& shown, const std::vector<std::string>& expected);

// The lines of a text.
std::vector<std::string> textLines(const std::string& text);
