#include "alpha_texture_upload.h"

void uploadAlphaTexture(GLsizei width, GLsizei height, const std::uint8_t* grey)
{
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, grey);
}
