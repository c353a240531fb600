// Desktop GL draws with a texture that has no image (none uploaded, or one of
// 0 x 0) as if texturing were off; WebGL samples it as opaque black, which
// would turn the whole disc black. Every texture the program binds is given
// here, when first bound, a 1 x 1 opaque white image, which samples as
// desktop GL draws the untextured disc: the vertex colours, alpha 1. A real
// upload replaces it. (The program deletes no texture, so a name is never
// bound anew after a delete.)
#include "gl_platform.h"

#include <cstdint>
#include <algorithm>
#include <vector>

extern "C" {

// The WebGL library's own entry, under the name it keeps for callers that
// define glBindTexture themselves.
void emscripten_glBindTexture(GLenum target, GLuint texture);

void glBindTexture(GLenum target, GLuint texture)
{
    emscripten_glBindTexture(target, texture);
    // The program makes one texture: a list is all it takes.
    static std::vector<GLuint> withImage;
    if (target != GL_TEXTURE_2D || texture == 0 ||
        std::find(withImage.begin(), withImage.end(), texture) != withImage.end()) {
        return;
    }
    withImage.push_back(texture);
    // One row: the unpack alignment does not matter. No state is read back:
    // a query waits for the GPU process, which costs the first frame dearly.
    const std::uint8_t opaqueWhite[2] = {255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, 1, 1, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, opaqueWhite);
}

} // extern "C"
