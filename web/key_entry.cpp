// The page's way in for keys. Emscripten's GLUT turns key codes into
// characters as a US keyboard would ('+' on a German one arrives as '='), so
// the page hands over the character the browser reports instead.
#include "glut_application.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void typeCharacter(int code)
{
    onKeyboard(static_cast<unsigned char>(code), 0, 0);
}
