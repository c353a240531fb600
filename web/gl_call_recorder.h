#pragma once

#include "gl_call_text.h"

#include <initializer_list>

// Keeps the GL and GLU calls of the GLUT callback that runs; when it draws
// (swaps the buffers), they become the last frame's calls, which the page's
// panel shows. Records only while the panel asks for it.

// A GLUT callback starts: whatever an earlier one called and did not draw
// with (a reshape, init) is dropped.
void startGlCallback();

// Called as each GLUT callback starts: nothing in the page; the benchmarks'
// build of it defines its own.
void glCallbackStarted();

// A call the program makes, unless it is made from inside another recorded
// call (the browser build's own stand-ins calling GL).
// Each recordGlCall is followed by an endGlCall once the call has run.
void recordGlCall(GlFunction function, std::initializer_list<double> arguments);
void endGlCall();

// The buffers are swapped: the calls so far, the swap last, are the last
// frame's.
void glFrameDrawn();
