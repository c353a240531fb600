#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Why a pixel of a frame is drawn or cut, told by inverting what the GL did
// to the disc: the pixel's centre unprojected (gluUnProject) onto the disc's
// plane, the fan's texture coordinates interpolated there, the four texels
// GL_LINEAR blends, and the alpha test's comparison in single precision.

// A vertex of the fan as the program passed it: texture coordinate, then
// position in the disc's own plane.
struct ProbeVertex {
    float s, t;
    float x, y, z;
};

// What the GL drew the frame's disc with, as the program set it up.
struct DrawnDisc {
    // The matrices in force at glBegin, column by column, as GL holds them.
    double modelView[16] = {};
    double projection[16] = {};
    int viewport[4] = {};
    // The drawing buffer's height: the probe counts rows from its top.
    int bufferHeight = 0;
    // A triangle fan: its centre, then its rim.
    std::vector<ProbeVertex> fan;
    bool alphaTest = false;
    // The reference value as glAlphaFunc takes it.
    float threshold = 0;
    // The grey values of the texture's image, rows packed, row 0 at t = 0;
    // null (or a size of 0) where the texture has none and samples as alpha 1.
    const std::uint8_t* mask = nullptr;
    int maskWidth = 0;
    int maskHeight = 0;
    // GL_CLAMP_TO_EDGE instead of GL's default, GL_REPEAT, on s and on t.
    bool clampS = false;
    bool clampT = false;
};

// GL_LINEAR's blend at a texture coordinate: the four texels around it (their
// column and row in the image, wrapped as the texture wraps them), in the
// order (i0, j0), (i1, j0), (i0, j1), (i1, j1), their grey values, their
// weights, and the alpha they blend to.
struct LinearBlend {
    int texels[4][2] = {};
    int greys[4] = {};
    double weights[4] = {};
    double alpha = 0;
};

LinearBlend linearBlend(const DrawnDisc& disc, double s, double t);

enum class ProbeVerdict { background, drawn, cut };

// Within this of the threshold the GL's own rounding (of the texture
// coordinate, of the blend's weights to 1/256 and of the grey values) can
// tip the comparison either way: there only the pixel drawn tells.
constexpr double roundingReach = 2.5 / 255;

struct PixelStory {
    // The pixel, from the buffer's left and top.
    int x = 0;
    int y = 0;
    ProbeVerdict verdict = ProbeVerdict::background;
    bool covered = false;
    // The texture coordinate at the pixel's centre.
    double s = 0;
    double t = 0;
    bool hasMask = false;
    LinearBlend blend;
    // The blended alpha as the alpha test compares it.
    float alpha = 1;
    float threshold = 0;
    // alpha >= threshold, as the GL compares them.
    bool passes = false;
    bool alphaTest = false;
    bool clamped = false;
    // The alpha lies within roundingReach of the threshold with the test on:
    // the verdict is the pixel's (tellByPixel), not the arithmetic's.
    bool byPixel = false;
    // The pixel as the GL drew it, where tellByPixel read it.
    std::uint8_t canvasPixel[4] = {};
};

// The story of the pixel x, y (from the buffer's left and top) in the frame
// drawn with disc.
PixelStory probePixel(const DrawnDisc& disc, int x, int y);

// The verdict of a story told by the pixel: cut where it shows the clear
// colour (to within a step of 8 bits), drawn otherwise.
void tellByPixel(PixelStory& story, const std::uint8_t rgba[4], const float clearColour[3]);

// The story as one JSON object of texts: the values for the page's readout,
// its numbers in the fewest digits that read back as the same float, and
// each also rounded to 4 decimals for reading.
std::string storyJson(const PixelStory& story);
