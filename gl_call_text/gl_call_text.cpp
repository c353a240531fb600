/*
 * Renders recorded GL calls as source-like text and reads names back into function numbers and
 * enum values. The names and the size check all expand gl_call_list.h, so a function's number is
 * its place in that list. Arguments print by kind letter: enums and glClear masks by name, floats
 * and doubles in the shortest form that reads back to the same value.
 */
#include "gl_call_text.h"

#include "gl_platform.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

// Enums of GL 1.2 and later that the page's build passes; the GL 1.1 header
// of Windows lacks them.
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

// sizeof on the kinds literal counts its terminator: kinds "ef" give 3 - 1 = 2 arguments, which
// must fit in the recorded call's array.
#define GL_CALL(name, kinds)                                                                                           \
    static_assert(sizeof(kinds) - 1 <= sizeof(RecordedCall::arguments) / sizeof(double),                               \
                  #name " takes more arguments than a recorded call holds");
#include "gl_call_list.h"
#undef GL_CALL

namespace {

const char* const functionNames[] = {
#define GL_CALL(name, kinds) #name,
#include "gl_call_list.h"
#undef GL_CALL
};

struct EnumName {
    GLenum value;
    const char* name;
};

// The names of every enum the program passes, in its desktop and its page's
// build.
const EnumName enumNames[] = {
    {GL_ALPHA, "GL_ALPHA"},
    {GL_ALPHA_TEST, "GL_ALPHA_TEST"},
    {GL_CLAMP_TO_EDGE, "GL_CLAMP_TO_EDGE"},
    {GL_DEPTH_TEST, "GL_DEPTH_TEST"},
    {GL_GEQUAL, "GL_GEQUAL"},
    {GL_LINEAR, "GL_LINEAR"},
    {GL_LUMINANCE_ALPHA, "GL_LUMINANCE_ALPHA"},
    {GL_MAX_TEXTURE_SIZE, "GL_MAX_TEXTURE_SIZE"},
    {GL_MODELVIEW, "GL_MODELVIEW"},
    {GL_PROJECTION, "GL_PROJECTION"},
    {GL_SMOOTH, "GL_SMOOTH"},
    {GL_TEXTURE_2D, "GL_TEXTURE_2D"},
    {GL_TEXTURE_MAG_FILTER, "GL_TEXTURE_MAG_FILTER"},
    {GL_TEXTURE_MIN_FILTER, "GL_TEXTURE_MIN_FILTER"},
    {GL_TEXTURE_WRAP_S, "GL_TEXTURE_WRAP_S"},
    {GL_TEXTURE_WRAP_T, "GL_TEXTURE_WRAP_T"},
    {GL_TRIANGLE_FAN, "GL_TRIANGLE_FAN"},
    {GL_UNPACK_ALIGNMENT, "GL_UNPACK_ALIGNMENT"},
    {GL_UNSIGNED_BYTE, "GL_UNSIGNED_BYTE"},
};

// glClear's bits, in the order in which programs usually write them.
const EnumName clearBits[] = {
    {GL_COLOR_BUFFER_BIT, "GL_COLOR_BUFFER_BIT"},
    {GL_DEPTH_BUFFER_BIT, "GL_DEPTH_BUFFER_BIT"},
    {GL_STENCIL_BUFFER_BIT, "GL_STENCIL_BUFFER_BIT"},
    {GL_ACCUM_BUFFER_BIT, "GL_ACCUM_BUFFER_BIT"},
};

// Prints upper-case hex with a 0x prefix: 255 gives "0xFF".
std::string hexText(unsigned long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%lX", value);
    return text;
}

// Searches the table in order; a value without a name prints in hex.
std::string enumText(GLenum value)
{
    for (const EnumName& e : enumNames) {
        if (e.value == value) {
            return e.name;
        }
    }
    return hexText(value);
}

// Names the known bits in the table's order, then any bits left over in hex. For example, 0x4001
// gives "GL_COLOR_BUFFER_BIT | 0x1", and 0 gives "0x0".
std::string clearMaskText(GLbitfield mask)
{
    std::string text;
    for (const EnumName& bit : clearBits) {
        if (mask & bit.value) {
            text += (text.empty() ? "" : " | ") + std::string(bit.name);
            mask &= ~bit.value;
        }
    }
    if (mask != 0 || text.empty()) {
        text += (text.empty() ? "" : " | ") + hexText(mask);
    }
    return text;
}

// Looks in both tables, so a clear bit's name counts as well as an enum's.
bool nameValue(const std::string& name, double& value)
{
    for (const EnumName& e : enumNames) {
        if (name == e.name) {
            value = e.value;
            return true;
        }
    }
    for (const EnumName& bit : clearBits) {
        if (name == bit.name) {
            value = bit.value;
            return true;
        }
    }
    return false;
}

} // namespace

std::string glNumberText(double value, bool asFloat)
{
    // A float argument is the float the value rounds to.
    if (asFloat) {
        // The value is rounded to float and widened back, so the digit search below looks for that
        // float.
        value = static_cast<float>(value);
    }
    char text[64];
    if (!std::isfinite(value)) {
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    // 9 and 17 significant digits always read back to the same float and double, so the loop never
    // needs to test the last count.
    const int mostDigits = asFloat ? 9 : 17;
    int digits = 1;
    for (; digits < mostDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        const bool same =
            asFloat ? std::strtof(text, nullptr) == static_cast<float>(value) : std::strtod(text, nullptr) == value;
        if (same) {
            break;
        }
    }
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    // Exponents from -4 to 15 print in plain notation, with as many decimals as the digits need.
    // For example, 1500 is found as 1.5e+03, which gives 2 - 1 - 3 < 0 decimals and prints "1500";
    // 0.1 as a float prints "0.1".
    if (exponent >= -4 && exponent < 16) {
        const int decimals = digits - 1 - exponent;
        std::snprintf(text, sizeof text, "%.*f", decimals > 0 ? decimals : 0, value);
    }
    return text;
}

namespace {

// A frame passes the same numbers frame after frame (the fan's above all),
// and finding a number's shortest form takes up to 17 tries: each is found
// once.
const std::string& rememberedNumberText(double value, bool asFloat)
{
    // Keeps one cache for doubles and one for floats, keyed on the value's bits, so 0.0 and -0.0
    // stay apart. Past 100000 entries a cache starts over.
    static std::unordered_map<std::uint64_t, std::string> known[2];
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::unordered_map<std::uint64_t, std::string>& texts = known[asFloat ? 1 : 0];
    if (texts.size() > 100000) {
        texts.clear();
    }
    const auto found = texts.find(bits);
    return found != texts.end() ? found->second : texts.emplace(bits, glNumberText(value, asFloat)).first->second;
}

std::string argumentText(char kind, double value)
{
    // 'e' is an enum, 'b' a glClear mask, 'f' a float, 'd' a double and 'p' hex; any other letter
    // prints as an integer.
    switch (kind) {
    case 'e':
        return enumText(static_cast<GLenum>(value));
    case 'b':
        return clearMaskText(static_cast<GLbitfield>(value));
    case 'f':
        return rememberedNumberText(value, true);
    case 'd':
        return rememberedNumberText(value, false);
    case 'p':
        return hexText(static_cast<unsigned long>(value));
    default:
        return std::to_string(static_cast<long long>(value));
    }
}

} // namespace

std::string callText(const RecordedCall& call)
{
    const char* kinds = glArgumentKinds[call.function];
    std::string text = std::string(functionNames[call.function]) + "(";
    // The kinds string ends the argument list: its length is how many arguments are printed.
    for (int i = 0; kinds[i] != '\0'; ++i) {
        text += (i > 0 ? ", " : "") + argumentText(kinds[i], call.arguments[i]);
    }
    return text + ")";
}

// Returns the function's place in the list, or -1 for an unknown name.
int glFunctionByName(const std::string& name)
{
    for (int function = 0; function < glFunctionCount; ++function) {
        if (name == functionNames[function]) {
            return function;
        }
    }
    return -1;
}

// Splits the text on " | " and ORs together the value of each part. It fails, leaving value as it
// was, on any part that is not a known name, hex parts included. For example, "GL_COLOR_BUFFER_BIT
// | GL_DEPTH_BUFFER_BIT" gives 0x4100.
bool glEnumValue(const std::string& names, double& value)
{
    unsigned long bits = 0;
    for (std::size_t start = 0;;) {
        const std::size_t bar = names.find(" | ", start);
        double one = 0;
        if (!nameValue(names.substr(start, bar - start), one)) {
            return false;
        }
        bits |= static_cast<unsigned long>(one);
        if (bar == std::string::npos) {
            value = static_cast<double>(bits);
            return true;
        }
        start = bar + 3;
    }
}
