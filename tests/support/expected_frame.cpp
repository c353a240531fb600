#include "expected_frame.h"

#include "expected_fan.h"

#include "gl_call_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// The call as the page's panel writes it, its enums given by name.
std::string call(GlFunction function, const std::vector<double>& numbers)
{
    RecordedCall recorded{};
    recorded.function = function;
    std::copy(numbers.begin(), numbers.end(), recorded.arguments);
    return callText(recorded);
}

double named(const std::string& names)
{
    double value = 0;
    glEnumValue(names, value);
    return value;
}

struct ParsedCall {
    std::string function;
    std::vector<std::string> arguments;
};

ParsedCall parse(const std::string& line)
{
    ParsedCall parsed;
    const auto open = line.find('(');
    if (open == std::string::npos || line.back() != ')') {
        parsed.function = line;
        return parsed;
    }
    parsed.function = line.substr(0, open);
    const std::string inside = line.substr(open + 1, line.size() - open - 2);
    for (std::size_t start = 0; !inside.empty();) {
        const auto comma = inside.find(", ", start);
        parsed.arguments.push_back(inside.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 2;
    }
    return parsed;
}

bool readNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// Empty when the call shown agrees with the one expected.
std::string callDifference(const std::string& shown, const std::string& expected)
{
    if (shown == expected) {
        return {};
    }
    const ParsedCall s = parse(shown);
    const ParsedCall e = parse(expected);
    const std::string both = "\"" + shown + "\" where \"" + expected + "\" was expected";
    if (s.function != e.function || s.arguments.size() != e.arguments.size()) {
        return both;
    }
    const int function = glFunctionByName(e.function);
    for (std::size_t i = 0; i < e.arguments.size(); ++i) {
        double seen = 0, wanted = 0;
        if (!readNumber(e.arguments[i], wanted)) {
            if (s.arguments[i] != e.arguments[i]) {
                return both;
            }
            continue;
        }
        if (!readNumber(s.arguments[i], seen) || std::fabs(seen - wanted) > 1e-6 * std::fmax(1.0, std::fabs(wanted))) {
            return both;
        }
        const bool single = function >= 0 && glArgumentKinds[function][i] == 'f';
        if (s.arguments[i] != glNumberText(seen, single)) {
            return both + ": " + s.arguments[i] + " is not the shortest form of its value, " +
                   glNumberText(seen, single);
        }
    }
    return {};
}

} // namespace

std::vector<std::string> expectedFrameText(const FrameState& state)
{
    std::vector<std::string> lines;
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
    for (const ExpectedVertex& v : expectedFan()) {
        lines.push_back(call(gl_glColor3f, {v.colour[0], v.colour[1], v.colour[2]}));
        lines.push_back(call(gl_glTexCoord2f, {v.texture[0], v.texture[1]}));
        lines.push_back(call(gl_glVertex3f, {v.position[0], v.position[1], v.position[2]}));
    }
    lines.push_back(call(gl_glEnd, {}));
    lines.push_back(call(gl_glPopMatrix, {}));
    return lines;
}

std::string frameTextDifference(const std::vector<std::string>& shown, const std::vector<std::string>& expected)
{
    for (std::size_t i = 0; i < shown.size() && i < expected.size(); ++i) {
        const std::string difference = callDifference(shown[i], expected[i]);
        if (!difference.empty()) {
            return "line " + std::to_string(i + 1) + ": " + difference;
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
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
