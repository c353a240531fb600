#pragma once

#include <string>

// A binary greyscale image file with the usual header.
std::string pgmFile(int width, int height, const std::string& pixels);
// One where the first half of the rows is cut (below any threshold but 0) and
// the second half 255. The cut rows repeat cutBytes, every one below 128.
std::string halfMask(int width, int height, const std::string& cutBytes = std::string(1, '\0'));
// One where the columns left of the middle are 0 and the others 255.
std::string leftHalfMask(int width, int height);
std::string uniformMask(int width, int height, unsigned char value);
