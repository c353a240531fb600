// The page's way in for keys. Emscripten's GLUT turns key codes into
// characters as a US keyboard would ('+' on a German one arrives as '='), so
// the page hands over the character the browser reports instead.
#include "gl_call_recorder.h"
#include "glut_application.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void typeCharacter(int code)
{
    // A key from the page is a callback of its own, as one from GLUT is.
    startGlCallback();
    onKeyboard(static_cast<unsigned char>(code), 0, 0);
}
