#pragma once

// The call of a program whose form depends on the platform: how the program
// ends itself.

#include <cstdlib>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

// Ends the process with status; does not come back.
[[noreturn]] inline void endProgram(int status)
{
#if defined(__EMSCRIPTEN__)
    // The C library's exit only unwinds the browser's current callback; this
    // ends the runtime, so the idle callbacks stop and the page learns the status.
    emscripten_force_exit(status);
    __builtin_unreachable();
#else
    std::exit(status);
#endif
}
