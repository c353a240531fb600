// Three entry points that Emscripten's GLUT, GLU and GL emulation lack or get
// wrong; defined here, they take the place of its own.
#include "gl_platform.h"

#include <emscripten.h>
#include <emscripten/html5_webgl.h>

#include <cmath>
#include <cstdlib>

extern "C" {

// The page always shows the canvas; Emscripten's GLUT has no such entry.
// Its glutCreateWindow, just before, gets no context where the browser gives
// the page no WebGL, and every GL call would then throw. freeglut ends the
// program with status 1 when it gets no GL context; so does this, before the
// first GL call. The page tells the user why.
void glutShowWindow()
{
    if (emscripten_webgl_get_current_context() == 0) {
        emscripten_force_exit(EXIT_FAILURE);
    }
}

// WebGL shades smoothly anyway; the emulation's stub would only print a TODO
// line on the program's console.
void glShadeModel(GLenum) {}

// The emulation's own hands its arguments over in the wrong order and leaves
// the matrix as it was. This is the usual definition: the camera's axes as
// rows, then the eye moved to the origin, multiplied onto the current matrix.
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY, GLdouble centreZ,
               GLdouble upX, GLdouble upY, GLdouble upZ)
{
    struct Vector {
        double x, y, z;
    };
    const auto cross = [](Vector a, Vector b) {
        return Vector{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const auto normalised = [](Vector a) {
        const double length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        return length == 0 ? a : Vector{a.x / length, a.y / length, a.z / length};
    };
    const Vector forward = normalised({centreX - eyeX, centreY - eyeY, centreZ - eyeZ});
    const Vector side = normalised(cross(forward, {upX, upY, upZ}));
    const Vector up = cross(side, forward);
    // Column-major, as GL takes it.
    const GLdouble matrix[16] = {
        side.x, up.x, -forward.x, 0, side.y, up.y, -forward.y, 0, side.z, up.z, -forward.z, 0, 0, 0, 0, 1,
    };
    glMultMatrixd(matrix);
    glTranslated(-eyeX, -eyeY, -eyeZ);
}

} // extern "C"
