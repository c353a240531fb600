// The GL, GLU and GLUT entry points the program calls, wrapped at link time
// (the linker's --wrap, set up in CMakeLists.txt): each GL and GLU call is
// recorded and then made as it was; GLUT's callbacks are registered through
// trampolines that mark where a callback starts, and the swap, recorded as
// the frame's last call, marks a drawn frame. The pixel probe is handed what
// it needs of the frame (pixel_probe_hooks.h).
#include "gl_call_recorder.h"
#include "pixel_probe_hooks.h"

#include "gl_platform.h"

#include <cstdint>

namespace {

// Every recorded argument is a double: numbers and enums convert in the first overload, pointers
// (glGenTextures' array, pixel data, glGetIntegerv's result) by their address in the second.
double number(double value) { return value; }
double number(const void* pointer) { return static_cast<double>(reinterpret_cast<std::uintptr_t>(pointer)); }

// Records the call before making it, so calls keep their order, and ends it only after, so any GL
// call the real entry point makes itself runs with nesting above 0 and is not recorded. The
// static_assert holds each wrapper to the call list's argument count.
template <GlFunction function, typename Real, typename... Arguments>
void recorded(Real real, Arguments... arguments)
{
    static_assert(sizeof...(Arguments) == argumentCount(function), "the call list gives another argument count");
    recordGlCall(function, {number(arguments)...});
    real(arguments...);
    endGlCall();
}

// The program's own callbacks; GLUT is handed the trampolines below, which call these.
void (*displayCallback)();
void (*reshapeCallback)(int, int);
void (*keyboardCallback)(unsigned char, int, int);
void (*mouseCallback)(int, int, int, int);
void (*motionCallback)(int, int);
void (*idleCallback)();

void recordedDisplay()
{
    // Starting the callback drops the calls of an earlier one that did not swap, so a frame holds
    // only the calls of the callback that drew it. The trampoline is registered only when a
    // callback is set, so the pointer is not null here.
    startGlCallback();
    displayCallback();
}

void recordedReshape(int width, int height)
{
    startGlCallback();
    reshapeCallback(width, height);
}

void recordedKeyboard(unsigned char key, int x, int y)
{
    startGlCallback();
    keyboardCallback(key, x, y);
}

void recordedMouse(int button, int state, int x, int y)
{
    startGlCallback();
    mouseCallback(button, state, x, y);
}

void recordedMotion(int x, int y)
{
    startGlCallback();
    motionCallback(x, y);
}

void recordedIdle()
{
    startGlCallback();
    idleCallback();
}

} // namespace

extern "C" {

// The real entry points, typed as the wrapped ones; with --wrap the linker binds __real_ names to
// the original symbols and the program's calls to the __wrap_ functions.
#define GL_CALL(name, kinds) decltype(name) __real_##name;
#include "gl_call_list.h"
#undef GL_CALL
#define GLUT_CALL(name) decltype(name) __real_##name;
#include "glut_call_list.h"
#undef GLUT_CALL

void __wrap_glAlphaFunc(GLenum func, GLclampf ref) { recorded<gl_glAlphaFunc>(__real_glAlphaFunc, func, ref); }
void __wrap_glBegin(GLenum mode)
{
    recorded<gl_glBegin>(__real_glBegin, mode);
    // Each probe hook runs after the real call, with the arguments as the program passed them.
    probeSeesBegin();
}
void __wrap_glBindTexture(GLenum target, GLuint texture)
{
    recorded<gl_glBindTexture>(__real_glBindTexture, target, texture);
}
void __wrap_glClear(GLbitfield mask) { recorded<gl_glClear>(__real_glClear, mask); }
void __wrap_glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    recorded<gl_glClearColor>(__real_glClearColor, red, green, blue, alpha);
    probeSeesClearColour(red, green, blue);
}
void __wrap_glColor3f(GLfloat red, GLfloat green, GLfloat blue)
{
    recorded<gl_glColor3f>(__real_glColor3f, red, green, blue);
}
void __wrap_glDisable(GLenum cap) { recorded<gl_glDisable>(__real_glDisable, cap); }
void __wrap_glEnable(GLenum cap) { recorded<gl_glEnable>(__real_glEnable, cap); }
void __wrap_glEnd() { recorded<gl_glEnd>(__real_glEnd); }
void __wrap_glGenTextures(GLsizei n, GLuint* textures)
{
    recorded<gl_glGenTextures>(__real_glGenTextures, n, textures);
}
void __wrap_glGetIntegerv(GLenum pname, GLint* params)
{
    // params is recorded as its address, since the call fills it.
    recorded<gl_glGetIntegerv>(__real_glGetIntegerv, pname, params);
}
void __wrap_glLoadIdentity() { recorded<gl_glLoadIdentity>(__real_glLoadIdentity); }
void __wrap_glMatrixMode(GLenum mode) { recorded<gl_glMatrixMode>(__real_glMatrixMode, mode); }
void __wrap_glPixelStorei(GLenum pname, GLint param) { recorded<gl_glPixelStorei>(__real_glPixelStorei, pname, param); }
void __wrap_glPopMatrix() { recorded<gl_glPopMatrix>(__real_glPopMatrix); }
void __wrap_glPushMatrix() { recorded<gl_glPushMatrix>(__real_glPushMatrix); }
void __wrap_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    recorded<gl_glRotatef>(__real_glRotatef, angle, x, y, z);
}
void __wrap_glScaled(GLdouble x, GLdouble y, GLdouble z) { recorded<gl_glScaled>(__real_glScaled, x, y, z); }
void __wrap_glShadeModel(GLenum mode) { recorded<gl_glShadeModel>(__real_glShadeModel, mode); }
void __wrap_glTexCoord2f(GLfloat s, GLfloat t)
{
    recorded<gl_glTexCoord2f>(__real_glTexCoord2f, s, t);
    probeSeesTextureCoordinate(s, t);
}
// Nine arguments, as many as a RecordedCall holds; pixels is recorded as its address.
void __wrap_glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                         GLenum format, GLenum type, const GLvoid* pixels)
{
    recorded<gl_glTexImage2D>(__real_glTexImage2D, target, level, internalformat, width, height, border, format, type,
                              pixels);
}
void __wrap_glTexParameteri(GLenum target, GLenum pname, GLint param)
{
    recorded<gl_glTexParameteri>(__real_glTexParameteri, target, pname, param);
    probeSeesTextureParameter(pname, param);
}
void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    recorded<gl_glVertex3f>(__real_glVertex3f, x, y, z);
    probeSeesVertex(x, y, z);
}
void __wrap_glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    recorded<gl_glViewport>(__real_glViewport, x, y, width, height);
    probeSeesViewport(x, y, width, height);
}
void __wrap_gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY, GLdouble centreZ,
                      GLdouble upX, GLdouble upY, GLdouble upZ)
{
    recorded<gl_gluLookAt>(__real_gluLookAt, eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ);
}
void __wrap_gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    recorded<gl_gluPerspective>(__real_gluPerspective, fovy, aspect, zNear, zFar);
}

void __wrap_glutDisplayFunc(void (*callback)())
{
    displayCallback = callback;
    // A null callback is passed on as null, so GLUT drops the callback rather than calling a
    // trampoline with nothing to call.
    __real_glutDisplayFunc(callback ? recordedDisplay : nullptr);
}
void __wrap_glutReshapeFunc(void (*callback)(int, int))
{
    reshapeCallback = callback;
    __real_glutReshapeFunc(callback ? recordedReshape : nullptr);
}
void __wrap_glutKeyboardFunc(void (*callback)(unsigned char, int, int))
{
    keyboardCallback = callback;
    __real_glutKeyboardFunc(callback ? recordedKeyboard : nullptr);
}
void __wrap_glutMouseFunc(void (*callback)(int, int, int, int))
{
    mouseCallback = callback;
    __real_glutMouseFunc(callback ? recordedMouse : nullptr);
}
void __wrap_glutMotionFunc(void (*callback)(int, int))
{
    motionCallback = callback;
    __real_glutMotionFunc(callback ? recordedMotion : nullptr);
}
void __wrap_glutIdleFunc(void (*callback)())
{
    idleCallback = callback;
    __real_glutIdleFunc(callback ? recordedIdle : nullptr);
}
void __wrap_glutSwapBuffers()
{
    // The probe is told of the frame before the swap is made.
    probeSeesFrameDrawn();
    recorded<gl_glutSwapBuffers>(__real_glutSwapBuffers);
    // After the recorded swap, so the swap is the frame's last call; glFrameDrawn then makes the
    // pending calls the last frame.
    glFrameDrawn();
}

} // extern "C"
