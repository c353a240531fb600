#pragma once

#include "mask_reading.h"

#include <cstdint>
#include <ostream>

// Opens the mask file and reads it as the program does at start-up. When the
// file cannot be opened: the line "no ppm image" on errors, nothing read, and
// false. Otherwise the progress line on out, readMask's lines on errors, the
// file closed again, and true.
bool loadMaskFile(const char* fileName, std::int32_t& width, std::int32_t& height, std::uint8_t*& pixels,
                  std::ostream& out, std::ostream& errors, MaskReadReport* report = nullptr);

// The same with the pixel section handed to sink.
bool loadMaskFileInto(const char* fileName, std::int32_t& width, std::int32_t& height, MaskPixelSink& sink,
                      std::ostream& out, std::ostream& errors, MaskReadReport* report = nullptr);
