#pragma once

#include <string>

// One GL or GLU call as the program made it: which entry point and its
// arguments, each held as a double (every float, double, integer, enum and
// pointer the program passes fits one exactly).
struct RecordedCall {
    int function;
    double arguments[9];
};

// The entry points the browser build records, in the order of glCallNames.
enum GlFunction : int {
#define GL_CALL(name, kinds) gl_##name,
#include "gl_call_list.h"
#undef GL_CALL
};

// The call in C form with the enum names: "glAlphaFunc(GL_GEQUAL, 0.525)".
// Numbers in the fewest digits that read back as the same value, as float
// or as double, as the entry point takes them.
std::string callText(const RecordedCall& call);

// The argument count of the entry point.
int argumentCount(int function);
