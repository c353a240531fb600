// The benchmarks' hook in their build of the page (gl_calls_cost.mjs): every
// GLUT callback and key the program has had, recorded or not.
#include "gl_call_recorder.h"

#include <emscripten.h>

namespace {

int callbacks = 0;

} // namespace

void glCallbackStarted() { ++callbacks; }

extern "C" EMSCRIPTEN_KEEPALIVE int glCallbackCount() { return callbacks; }
