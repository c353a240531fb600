#pragma once

#include "gl_platform.h"

#include <cstdint>

// Uploads width * height packed grey values as the alpha of the bound texture;
// the unpack alignment must be 1. Desktop GL's form is
// alpha_texture_upload.cpp; the page's build has its own
// (web/alpha_texture_upload.cpp), around WebGL's differences.
void uploadAlphaTexture(GLsizei width, GLsizei height, const std::uint8_t* grey);
