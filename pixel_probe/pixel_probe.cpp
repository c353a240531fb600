#include "pixel_probe.h"

#include "gl_call_text.h"

#include "gl_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Where the window point (windowX, windowY) meets the plane z = 0 of the
// disc's own coordinates, between the near and the far plane; false where it
// does not.
bool onDiscPlane(const DrawnDisc& disc, double windowX, double windowY, double& x, double& y)
{
    GLdouble nearPoint[3];
    GLdouble farPoint[3];
    if (!gluUnProject(windowX, windowY, 0.0, disc.modelView, disc.projection, disc.viewport, &nearPoint[0],
                      &nearPoint[1], &nearPoint[2]) ||
        !gluUnProject(windowX, windowY, 1.0, disc.modelView, disc.projection, disc.viewport, &farPoint[0], &farPoint[1],
                      &farPoint[2])) {
        return false;
    }
    const double dz = farPoint[2] - nearPoint[2];
    if (dz == 0) {
        return false;
    }
    const double along = -nearPoint[2] / dz;
    if (along < 0 || along > 1) {
        return false;
    }
    x = nearPoint[0] + along * (farPoint[0] - nearPoint[0]);
    y = nearPoint[1] + along * (farPoint[1] - nearPoint[1]);
    return true;
}

// The fan's texture coordinate at (x, y) of its plane, interpolated over the
// triangle (centre, rim k, rim k + 1) that holds the point, as the GL
// interpolates it (perspective-correct, so linear in the plane); false where
// no triangle holds it. The rim's first and last vertex agree only up to
// rounding: a point on the seam between them lies, within onEdge, on both
// triangles, as the GL, which snaps vertices to its sub-pixel grid, draws it.
constexpr double onEdge = 1e-9;

bool fanTextureCoordinate(const std::vector<ProbeVertex>& fan, double x, double y, double& s, double& t)
{
    for (std::size_t k = 1; k + 1 < fan.size(); ++k) {
        const ProbeVertex& a = fan[0];
        const ProbeVertex& b = fan[k];
        const ProbeVertex& c = fan[k + 1];
        const double area = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
        if (area == 0) {
            continue;
        }
        const double wb = ((x - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (y - a.y)) / area;
        const double wc = ((double(b.x) - a.x) * (y - a.y) - (x - a.x) * (double(b.y) - a.y)) / area;
        const double wa = 1 - wb - wc;
        if (wa >= -onEdge && wb >= -onEdge && wc >= -onEdge) {
            s = wa * a.s + wb * b.s + wc * c.s;
            t = wa * a.t + wb * b.t + wc * c.t;
            return true;
        }
    }
    return false;
}

// The two texel indices GL_LINEAR takes along one axis of size texels, and
// the weight of the second: GL_REPEAT wraps them, GL_CLAMP_TO_EDGE clamps the
// coordinate to the edge texels' centres and the indices to the image.
void linearAxis(double coordinate, int size, bool clamped, int indices[2], double& weight)
{
    if (clamped) {
        coordinate = std::min(std::max(coordinate, 0.5 / size), 1 - 0.5 / size);
    }
    const double u = coordinate * size - 0.5;
    const double first = std::floor(u);
    weight = u - first;
    for (int k = 0; k < 2; ++k) {
        const long long index = static_cast<long long>(first) + k;
        if (clamped) {
            indices[k] = static_cast<int>(std::min<long long>(std::max<long long>(index, 0), size - 1));
        } else {
            const long long rest = index % size;
            indices[k] = static_cast<int>(rest < 0 ? rest + size : rest);
        }
    }
}

std::string shortText(double value) { return glNumberText(value, true); }

std::string fourDecimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

const char* verdictName(ProbeVerdict verdict)
{
    switch (verdict) {
    case ProbeVerdict::drawn:
        return "drawn";
    case ProbeVerdict::cut:
        return "cut";
    default:
        return "background";
    }
}

} // namespace

LinearBlend linearBlend(const DrawnDisc& disc, double s, double t)
{
    LinearBlend blend;
    int columns[2];
    int rows[2];
    double a = 0;
    double b = 0;
    linearAxis(s, disc.maskWidth, disc.clampS, columns, a);
    linearAxis(t, disc.maskHeight, disc.clampT, rows, b);
    const double weights[4] = {(1 - a) * (1 - b), a * (1 - b), (1 - a) * b, a * b};
    double sum = 0;
    for (int k = 0; k < 4; ++k) {
        const int column = columns[k % 2];
        const int row = rows[k / 2];
        blend.texels[k][0] = column;
        blend.texels[k][1] = row;
        blend.greys[k] = disc.mask[static_cast<std::size_t>(row) * static_cast<std::size_t>(disc.maskWidth) + column];
        blend.weights[k] = weights[k];
        sum += weights[k] * blend.greys[k];
    }
    blend.alpha = sum / 255;
    return blend;
}

PixelStory probePixel(const DrawnDisc& disc, int x, int y)
{
    PixelStory story;
    story.x = x;
    story.y = y;
    story.threshold = disc.threshold;
    story.alphaTest = disc.alphaTest;
    story.hasMask = disc.mask != nullptr && disc.maskWidth > 0 && disc.maskHeight > 0;
    story.clamped = story.hasMask && (disc.clampS || disc.clampT);
    // GL rasterizes a fragment where the pixel's centre lies within the
    // viewport.
    const double windowX = x + 0.5;
    const double windowY = disc.bufferHeight - y - 0.5;
    const bool inViewport = windowX >= disc.viewport[0] && windowX <= disc.viewport[0] + disc.viewport[2] &&
                            windowY >= disc.viewport[1] && windowY <= disc.viewport[1] + disc.viewport[3];
    double planeX = 0;
    double planeY = 0;
    if (!inViewport || !onDiscPlane(disc, windowX, windowY, planeX, planeY) ||
        !fanTextureCoordinate(disc.fan, planeX, planeY, story.s, story.t)) {
        return story;
    }
    story.covered = true;
    if (story.hasMask) {
        story.blend = linearBlend(disc, story.s, story.t);
        story.alpha = static_cast<float>(story.blend.alpha);
    }
    story.passes = story.alpha >= story.threshold;
    story.verdict = !story.alphaTest || story.passes ? ProbeVerdict::drawn : ProbeVerdict::cut;
    story.byPixel = story.alphaTest && std::abs(double(story.alpha) - story.threshold) < roundingReach;
    return story;
}

void tellByPixel(PixelStory& story, const std::uint8_t rgba[4], const float clearColour[3])
{
    bool clear = true;
    for (int k = 0; k < 3; ++k) {
        clear = clear && std::abs(rgba[k] - std::lround(clearColour[k] * 255)) <= 1;
    }
    story.verdict = clear ? ProbeVerdict::cut : ProbeVerdict::drawn;
    std::copy(rgba, rgba + 4, story.canvasPixel);
}

std::string storyJson(const PixelStory& story)
{
    const auto field = [](const char* name, const std::string& value) {
        return std::string(",\"") + name + "\":\"" + value + "\"";
    };
    std::string json = "{\"x\":" + std::to_string(story.x) + ",\"y\":" + std::to_string(story.y) +
                       field("verdict", verdictName(story.verdict)) + field("threshold", shortText(story.threshold)) +
                       ",\"alphaTest\":" + (story.alphaTest ? "true" : "false") +
                       ",\"covered\":" + (story.covered ? "true" : "false");
    if (story.covered) {
        json +=
            field("s", shortText(story.s)) + field("t", shortText(story.t)) + field("alpha", shortText(story.alpha)) +
            field("sShown", fourDecimals(story.s)) + field("tShown", fourDecimals(story.t)) +
            field("alphaShown", fourDecimals(story.alpha)) + ",\"passes\":" + (story.passes ? "true" : "false") +
            ",\"byPixel\":" + (story.byPixel ? "true" : "false") +
            ",\"hasMask\":" + (story.hasMask ? "true" : "false") + ",\"clamped\":" + (story.clamped ? "true" : "false");
    }
    if (story.covered && story.hasMask) {
        std::string texels;
        std::string greys;
        std::string weights;
        for (int k = 0; k < 4; ++k) {
            const char* gap = k > 0 ? " " : "";
            texels += gap + std::to_string(story.blend.texels[k][0]) + "," + std::to_string(story.blend.texels[k][1]);
            greys += gap + std::to_string(story.blend.greys[k]);
            weights += gap + fourDecimals(story.blend.weights[k]);
        }
        json += field("texels", texels) + field("greys", greys) + field("weights", weights);
    }
    if (story.covered && story.byPixel) {
        json += field("canvasPixel", std::to_string(story.canvasPixel[0]) + "," + std::to_string(story.canvasPixel[1]) +
                                         "," + std::to_string(story.canvasPixel[2]));
    }
    return json + "}";
}
