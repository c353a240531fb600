/*
 * Builds binary PGM masks in memory: a P5 header with width, height and a maximum of 255, then one
 * byte per pixel, row by row.
 */
#include "mask_files.h"

std::string pgmFile(int width, int height, const std::string& pixels)
{
    return "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" + pixels;
}

namespace {

// A file whose pixel at (column, row), the index-th in file order, is
// byte(column, row, index).
template <typename Byte>
std::string maskOf(int width, int height, Byte byte)
{
    std::string pixels;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // index is the count of bytes already written, the pixel's place in file order.
            pixels += byte(column, row, pixels.size());
        }
    }
    return pgmFile(width, height, pixels);
}

} // namespace

std::string halfMask(int width, int height, const std::string& cutBytes)
{
    return maskOf(width, height, [&](int, int row, std::size_t index) {
        // cutBytes needs at least one byte for the modulo; with height 3, height / 2 is 1, so only
        // row 0 is cut.
        return row < height / 2 ? cutBytes[index % cutBytes.size()] : '\xff';
    });
}

std::string leftHalfMask(int width, int height)
{
    return maskOf(width, height, [&](int column, int, std::size_t) { return column < width / 2 ? '\0' : '\xff'; });
}

std::string uniformMask(int width, int height, unsigned char value)
{
    // The width is widened before the multiplication, so the product is computed in size_t.
    return pgmFile(width, height, std::string(static_cast<std::size_t>(width) * height, static_cast<char>(value)));
}
