#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Whether the bytes begin, after white space, with the magic number of a
// greyscale netpbm file, P2 or P5: a mask to take as it is, faults and all.
bool isGreyNetpbm(const std::uint8_t* bytes, std::size_t length);

// The clean mask of a greyscale netpbm file, read as netpbm defines it
// (comments skipped, the plain P2 form, any maxval up to 65535, two bytes per
// grey above 255): binary P5, maxval 255, no comment, the same pixels in the
// same order, greys of another maxval scaled to 0-255. Empty where the bytes
// give none: no P2 or P5 file, or one whose pixel section is cut short. Sizes
// are checked against the bytes there before anything is made.
std::vector<std::uint8_t> cleanMask(const std::uint8_t* bytes, std::size_t length);
