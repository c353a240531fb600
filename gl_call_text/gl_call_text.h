#pragma once

#include <string>

// One GL or GLU call as the program made it: which entry point and its
// arguments, each held as a double (every float, double, integer, enum and
// pointer the program passes fits one exactly).
struct RecordedCall {
    int function;
    double arguments[9];
};

// The entry points the program calls, in the order of gl_call_list.h.
enum GlFunction : int {
#define GL_CALL(name, kinds) gl_##name,
#include "gl_call_list.h"
#undef GL_CALL
    glFunctionCount
};

// The kinds of each entry point's arguments, one letter an argument (see
// gl_call_list.h).
constexpr const char* glArgumentKinds[] = {
#define GL_CALL(name, kinds) kinds,
#include "gl_call_list.h"
#undef GL_CALL
};

// The argument count of the entry point.
constexpr int argumentCount(int function)
{
    return static_cast<int>(std::char_traits<char>::length(glArgumentKinds[function]));
}

// The call in C form with the enum names: "glAlphaFunc(GL_GEQUAL, 0.525)".
// Numbers in the fewest digits that read back as the same value, as float
// or as double, as the entry point takes them.
std::string callText(const RecordedCall& call);

// A number as callText writes it: the fewest significant digits that read
// back as value (as a float when asFloat), plainly from 0.0001 up to below
// 1e16 and with an exponent outside that range, as printf's %e writes it.
std::string glNumberText(double value, bool asFloat);

// The entry point of that name, or -1 when the program does not call it.
int glFunctionByName(const std::string& name);

// The value of an enum named as callText names it ("GL_GEQUAL"), or of
// glClear's bits joined by " | "; false for a name callText does not know.
bool glEnumValue(const std::string& names, double& value);
