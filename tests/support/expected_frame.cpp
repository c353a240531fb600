/*
 * Builds the text a frame's GL calls should print by filling RecordedCall records and passing them
 * through callText, the same formatter that prints the shown text, so expected and shown lines
 * differ only where calls or numbers do. frameTextDifference then compares the two line by line.
 */
#include "expected_frame.h"

#include "expected_fan.h"

#include "gl_call_text.h"

#include <algorithm>
#include <sstream>

namespace {

// The call as the page's panel writes it, its enums given by name.
std::string call(GlFunction function, const std::vector<double>& numbers)
{
    // Value-initialisation zeroes every argument after those given.
    RecordedCall recorded{};
    recorded.function = function;
    std::copy(numbers.begin(), numbers.end(), recorded.arguments);
    return callText(recorded);
}

// Turns enum names, an OR of several included, into the number the call carries, so callText can
// print them back by name.
double named(const std::string& names)
{
    double value = 0;
    glEnumValue(names, value);
    return value;
}

} // namespace

std::vector<std::string> expectedFrameText(const FrameState& state)
{
    std::vector<std::string> lines;
    // While spinning, a 0.5 degree turn about the y axis comes before the clear.
    if (state.spinning) {
        lines.push_back(call(gl_glRotatef, {0.5, 0, 1, 0}));
    }
    lines.push_back(call(gl_glClear, {named("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT")}));
    if (state.alphaTest) {
        lines.push_back(call(gl_glAlphaFunc, {named("GL_GEQUAL"), state.threshold}));
        lines.push_back(call(gl_glEnable, {named("GL_ALPHA_TEST")}));
    } else {
        lines.push_back(call(gl_glDisable, {named("GL_ALPHA_TEST")}));
    }
    lines.push_back(call(gl_glPushMatrix, {}));
    lines.push_back(call(gl_glRotatef, {60, 1, 0, 0}));
    lines.push_back(call(gl_glScaled, {state.zoom, state.zoom, state.zoom}));
    lines.push_back(call(gl_glBegin, {named("GL_TRIANGLE_FAN")}));
    // Each vertex gives three lines, colour, texture coordinate and position in that order; the
    // 122 vertices make 366 lines.
    for (const ExpectedVertex& v : expectedFan()) {
        lines.push_back(call(gl_glColor3f, {v.colour[0], v.colour[1], v.colour[2]}));
        lines.push_back(call(gl_glTexCoord2f, {v.texture[0], v.texture[1]}));
        lines.push_back(call(gl_glVertex3f, {v.position[0], v.position[1], v.position[2]}));
    }
    lines.push_back(call(gl_glEnd, {}));
    lines.push_back(call(gl_glPopMatrix, {}));
    lines.push_back(call(gl_glutSwapBuffers, {}));
    return lines;
}

// The first line that differs is reported, counted from 1; when one list is a prefix of the other,
// the line counts are reported instead.
std::string frameTextDifference(const std::vector<std::string>& shown, const std::vector<std::string>& expected)
{
    for (std::size_t i = 0; i < shown.size() && i < expected.size(); ++i) {
        if (shown[i] != expected[i]) {
            return "line " + std::to_string(i + 1) + ": \"" + shown[i] + "\" where \"" + expected[i] +
                   "\" was expected";
        }
    }
    if (shown.size() != expected.size()) {
        return std::to_string(shown.size()) + " lines where " + std::to_string(expected.size()) + " were expected";
    }
    return {};
}

std::vector<std::string> textLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline, so a text ending in one gives no empty last line.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
