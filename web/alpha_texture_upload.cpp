#include "alpha_texture_upload.h"

#include <vector>

// The page's build: WebGL 1 differs from desktop GL in what an image of no
// pixels, a texture of other sizes than powers of two and an alpha-only
// texture do.
void uploadAlphaTexture(GLsizei width, GLsizei height, const std::uint8_t* grey)
{
    // An image of 0 x 0 is no image to desktop GL, which then draws untextured;
    // the texture keeps the white texel web/texture_fallback.cpp gives it,
    // which draws the same.
    if (width == 0 || height == 0) {
        return;
    }
    // WebGL 1 samples a texture whose sizes are not both powers of two as
    // black unless it is clamped at its edges; desktop GL repeats it. The
    // disc's texture coordinates stay within 0 ... 1: clamped, only the
    // rim's outermost pixels can come out differently.
    const auto powerOfTwo = [](GLsizei size) { return (size & (size - 1)) == 0; };
    if (!powerOfTwo(width) || !powerOfTwo(height)) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // WebGL reads an alpha-only texture as (0, 0, 0, a), which modulation would
    // turn black; (255, grey) pairs sample as desktop GL's (1, 1, 1, a).
    std::vector<std::uint8_t> pairs(2 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
    for (std::size_t i = 0; i < pairs.size() / 2; ++i) {
        pairs[2 * i + 1] = grey[i];
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 pairs.data());
}
