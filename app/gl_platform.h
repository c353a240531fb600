#pragma once

// The GL, GLU and GLUT headers of the platform at hand. With platform_seam.h
// the only place in the window base that knows which platform it is built
// for; the page's build adds its own sources (web/).

#if defined(__APPLE__)
// Apple's frameworks: GLUT, GL and GLU are deprecated there but still work.
#define GL_SILENCE_DEPRECATION
#include <GLUT/glut.h>
#include <OpenGL/gl.h>
#include <OpenGL/glu.h>
#else
// freeglut's header comes first: on Windows it includes <windows.h>, which the
// Windows SDK's gl.h needs before it, and it turns glutCreateWindow into the
// form that hands GLUT the program's own exit routine.
#include <GL/glut.h>
#include <GL/gl.h>
#include <GL/glu.h>
#endif
