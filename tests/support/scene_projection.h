#pragma once

#include "x_window.h"

// What the test expects of the picture, worked out on its own from the
// camera (eye at z = 4), the projection (40 degrees, near 2), the viewport one
// pixel short of the window, the 60 degree tilt, the zoom and any spin.
struct SceneView {
    int width = 512;
    int height = 512;
    double zoom = 1.5;
    double spinDegrees = 0.0;
};

struct WindowPixel {
    int column;
    int row; // from the window's top, as a screenshot counts
};

// The pixel that shows the point (x, y) of the disc's own plane.
WindowPixel projectDiscPoint(const SceneView& view, double x, double y);

// Where the disc at fraction of its radius towards degrees appears.
WindowPixel discPixel(const SceneView& view, int degrees, double fraction);

// A telling colour of the rim and where on the rim it lies.
struct RimSample {
    int degrees;
    Rgb rim;
};

// Red, green, blue and the mixes between them; 0 and 360 degrees are the
// same vertex.
constexpr RimSample rimSamples[] = {
    {0, {255, 0, 0}},     {30, {191, 64, 0}}, {60, {128, 128, 0}},  {120, {0, 255, 0}},
    {180, {0, 128, 128}}, {240, {0, 0, 255}}, {300, {128, 0, 128}},
};

// A little inside the rim the fan mixes the rim colour with the white centre.
constexpr double rimSampleFraction = 0.8;

// The colour a fraction of the way from the white centre to the rim at
// degrees, for the telling rim colours red, green and blue.
Rgb expectedColour(Rgb rim, double fraction);

// How far, per channel, a drawn colour of the disc may lie from the one
// worked out for it.
constexpr int colourTolerance = 10;

// The light grey of the background.
constexpr Rgb clearColour{230, 230, 230};

bool near(Rgb a, Rgb b, int tolerance);
