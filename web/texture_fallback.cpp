// Desktop GL draws with a texture that has no image (none uploaded, or one of
// 0 x 0) as if texturing were off; WebGL samples it as opaque black, which
// would turn the whole disc black. Every texture the program makes starts
// here with a 1 x 1 opaque white image, which samples as desktop GL draws the
// untextured disc: the vertex colours, alpha 1. A real upload replaces it.
#include "gl_platform.h"

#include <cstdint>

extern "C" {

// The WebGL library's own entry, under the name it keeps for callers that
// define glGenTextures themselves.
void emscripten_glGenTextures(GLsizei count, GLuint* names);

void glGenTextures(GLsizei count, GLuint* names)
{
    emscripten_glGenTextures(count, names);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t opaqueWhite[2] = {255, 255};
    for (GLsizei i = 0; i < count; ++i) {
        glBindTexture(GL_TEXTURE_2D, names[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, 1, 1, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, opaqueWhite);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

} // extern "C"
