#pragma once

#include "gl_platform.h"

// What the page's pixel probe (pixel_probe_exports.cpp) needs of each frame,
// handed over by the wrappers (gl_call_wrappers.cpp) as the program draws it.
// The state that outlasts a frame (viewport, clear colour, wrap modes, the
// current texture coordinate) is always kept; the fan and its matrices only
// while a pixel is probed.
void probeSeesViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void probeSeesClearColour(GLclampf red, GLclampf green, GLclampf blue);
void probeSeesTextureParameter(GLenum name, GLint value);
// The fan begins: the matrices now in force are those it is drawn with.
void probeSeesBegin();
void probeSeesTextureCoordinate(GLfloat s, GLfloat t);
void probeSeesVertex(GLfloat x, GLfloat y, GLfloat z);
// The frame is drawn and about to be handed to the window.
void probeSeesFrameDrawn();
