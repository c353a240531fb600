// The pixel probe's arithmetic on the program's scene: which pixels the disc
// covers, the texture coordinate there, GL_LINEAR's four texels with
// GL_REPEAT and with the page's clamp, and the alpha test's verdict in single
// precision.
#include "pixel_probe.h"

#include "expected_fan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

using Matrix = std::vector<double>;

// Column by column, as GL holds a matrix.
Matrix product(const Matrix& a, const Matrix& b)
{
    Matrix m(16, 0.0);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k) {
                m[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
            }
        }
    }
    return m;
}

Matrix perspective(double fovyDegrees, double aspect, double zNear, double zFar)
{
    const double f = 1 / std::tan(fovyDegrees * pi / 360);
    return {f / aspect,
            0,
            0,
            0,
            0,
            f,
            0,
            0,
            0,
            0,
            (zFar + zNear) / (zNear - zFar),
            -1,
            0,
            0,
            2 * zFar * zNear / (zNear - zFar),
            0};
}

Matrix translation(double x, double y, double z) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}; }

Matrix aboutX(double degrees)
{
    const double c = std::cos(degrees * pi / 180), s = std::sin(degrees * pi / 180);
    return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

Matrix scaling(double factor) { return {factor, 0, 0, 0, 0, factor, 0, 0, 0, 0, factor, 0, 0, 0, 0, 1}; }

// The program's frame in a 512 x 512 window: the projection of its reshape,
// the camera 4 units away, the disc tilted 60 degrees and zoomed; the fan as
// the program passes it.
DrawnDisc scene(double zoom = 1.5)
{
    DrawnDisc disc;
    const Matrix projection = perspective(40, 1, 2, 100);
    const Matrix modelView = product(product(translation(0, 0, -4), aboutX(60)), scaling(zoom));
    std::copy(projection.begin(), projection.end(), disc.projection);
    std::copy(modelView.begin(), modelView.end(), disc.modelView);
    const int viewport[4] = {0, 0, 511, 511};
    std::copy(viewport, viewport + 4, disc.viewport);
    disc.bufferHeight = 512;
    for (const ExpectedVertex& v : expectedFan()) {
        disc.fan.push_back({float(v.texture[0]), float(v.texture[1]), float(v.position[0]), float(v.position[1]),
                            float(v.position[2])});
    }
    disc.alphaTest = true;
    disc.threshold = 0.5f;
    return disc;
}

// The centre of the window, (255.5, 255.5) from its lower left, is the
// centre of the pixel (255, 256) from the top left: the disc's centre.
constexpr int centreX = 255;
constexpr int centreY = 256;

TEST(PixelProbe, FindsTheDiscsTextureCoordinateUnderThePixel)
{
    const DrawnDisc disc = scene();
    const PixelStory centre = probePixel(disc, centreX, centreY);
    ASSERT_TRUE(centre.covered);
    EXPECT_NEAR(centre.s, 0.5, 1e-6);
    EXPECT_NEAR(centre.t, 0.5, 1e-6);
    // Right of the centre s grows; above it (a smaller row from the top) t
    // grows, as the disc's y axis points up the screen.
    const PixelStory right = probePixel(disc, centreX + 50, centreY);
    const PixelStory above = probePixel(disc, centreX, centreY - 50);
    ASSERT_TRUE(right.covered && above.covered);
    EXPECT_GT(right.s, 0.55);
    EXPECT_NEAR(right.t, 0.5, 1e-6);
    EXPECT_GT(above.t, 0.55);
    EXPECT_NEAR(above.s, 0.5, 1e-6);
    EXPECT_EQ(probePixel(disc, 0, 0).verdict, ProbeVerdict::background);
    EXPECT_FALSE(probePixel(disc, 0, 0).covered);
}

// The viewport is one pixel short of the window: its right-most column and
// its top row show the clear colour where the disc reaches past them.
TEST(PixelProbe, TellsTheViewportsMissingColumnAndRowAsBackground)
{
    const DrawnDisc disc = scene(2);
    struct Case {
        int x, y;
        bool covered;
    };
    for (const Case c : {Case{511, centreY, false}, Case{510, centreY, true}, Case{centreX, 0, false},
                         Case{centreX, 1, true}, Case{0, centreY, true}}) {
        EXPECT_EQ(probePixel(disc, c.x, c.y).covered, c.covered) << c.x << ", " << c.y;
    }
}

// A 4 x 4 mask whose every texel has a grey of its own: 10 * row + column.
std::vector<std::uint8_t> numberedMask()
{
    std::vector<std::uint8_t> greys;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            greys.push_back(static_cast<std::uint8_t>(10 * row + column));
        }
    }
    return greys;
}

TEST(PixelProbe, BlendsTheFourTexelsAsGlLinearDoes)
{
    const std::vector<std::uint8_t> mask = numberedMask();
    struct Case {
        const char* what;
        double s, t;
        bool clamped;
        std::string texels;
        std::string weights;
    };
    const Case cases[] = {
        {"a texel's centre", 1.5 / 4, 1.5 / 4, false, "1,1 2,1 1,2 2,2", "1 0 0 0"},
        {"between four centres", 2.0 / 4, 2.0 / 4, false, "1,1 2,1 1,2 2,2", "0.25 0.25 0.25 0.25"},
        {"repeated across the left edge", 0, 1.5 / 4, false, "3,1 0,1 3,2 0,2", "0.5 0.5 0 0"},
        {"repeated across the top edge", 1.5 / 4, 1, false, "1,3 2,3 1,0 2,0", "0.5 0 0.5 0"},
        {"clamped at the left edge", 0, 1.5 / 4, true, "0,1 1,1 0,2 1,2", "1 0 0 0"},
        {"clamped at the top edge", 1.5 / 4, 1, true, "1,3 2,3 1,3 2,3", "1 0 0 0"},
    };
    for (const Case& c : cases) {
        DrawnDisc disc;
        disc.mask = mask.data();
        disc.maskWidth = disc.maskHeight = 4;
        disc.clampS = disc.clampT = c.clamped;
        const LinearBlend blend = linearBlend(disc, c.s, c.t);
        std::string texels;
        std::string weights;
        double alpha = 0;
        for (int k = 0; k < 4; ++k) {
            texels += (k ? " " : "") + std::to_string(blend.texels[k][0]) + "," + std::to_string(blend.texels[k][1]);
            char weight[16];
            std::snprintf(weight, sizeof weight, "%g", blend.weights[k]);
            weights += (k ? " " : "") + std::string(weight);
            EXPECT_EQ(blend.greys[k], 10 * blend.texels[k][1] + blend.texels[k][0]) << c.what;
            alpha += blend.weights[k] * blend.greys[k] / 255;
        }
        EXPECT_EQ(texels, c.texels) << c.what;
        EXPECT_EQ(weights, c.weights) << c.what;
        EXPECT_DOUBLE_EQ(blend.alpha, alpha) << c.what;
    }
}

// The threshold after x pressed four times, as the program steps it: 0.5 +
// 4 * 0.025 in double precision is a little above 0.6, a grey of 153 a
// little below; as the GL compares them, in single precision, they are equal.
double thresholdAfterFourSteps()
{
    double threshold = 0.5;
    for (int i = 0; i < 4; ++i) {
        threshold += 0.025;
    }
    return threshold;
}

TEST(PixelProbe, JudgesAsTheAlphaTestDoesAndLeavesCloseCallsToThePixel)
{
    struct Case {
        int grey;
        double threshold;
        bool alphaTest;
        ProbeVerdict verdict;
        bool byPixel;
    };
    const Case cases[] = {
        {255, 1.0, true, ProbeVerdict::drawn, true}, {0, 0.0, true, ProbeVerdict::drawn, true},
        {0, 0.025, true, ProbeVerdict::cut, false},  {140, 0.5, true, ProbeVerdict::drawn, false},
        {100, 0.5, true, ProbeVerdict::cut, false},  {128, 0.5, true, ProbeVerdict::drawn, true},
        {127, 0.5, true, ProbeVerdict::cut, true},   {153, thresholdAfterFourSteps(), true, ProbeVerdict::drawn, true},
        {0, 1.0, false, ProbeVerdict::drawn, false},
    };
    for (const Case& c : cases) {
        DrawnDisc disc = scene();
        const std::vector<std::uint8_t> mask(16, static_cast<std::uint8_t>(c.grey));
        disc.mask = mask.data();
        disc.maskWidth = disc.maskHeight = 4;
        disc.threshold = static_cast<float>(c.threshold);
        disc.alphaTest = c.alphaTest;
        const PixelStory story = probePixel(disc, centreX, centreY);
        EXPECT_EQ(story.verdict, c.verdict) << c.grey << " at " << c.threshold;
        EXPECT_EQ(story.byPixel, c.byPixel) << c.grey << " at " << c.threshold;
    }
}

TEST(PixelProbe, WithoutAMaskImageSamplesAlphaOne)
{
    DrawnDisc disc = scene();
    disc.threshold = 1;
    const PixelStory story = probePixel(disc, centreX, centreY);
    EXPECT_FALSE(story.hasMask);
    EXPECT_EQ(story.alpha, 1.0f);
    EXPECT_EQ(story.verdict, ProbeVerdict::drawn);
}

TEST(PixelProbe, TellsACloseCallByTheClearColour)
{
    PixelStory story;
    const float clearColour[3] = {0.9f, 0.9f, 0.9f};
    const std::uint8_t background[4] = {230, 230, 230, 255};
    const std::uint8_t disc[4] = {242, 242, 230, 255};
    tellByPixel(story, background, clearColour);
    EXPECT_EQ(story.verdict, ProbeVerdict::cut);
    tellByPixel(story, disc, clearColour);
    EXPECT_EQ(story.verdict, ProbeVerdict::drawn);
}

// At threshold 0 a grey of 0 passes, but only just: the pixel tells, and the
// story carries the pixel read.
TEST(PixelProbe, WritesThePixelReadForACloseCall)
{
    DrawnDisc disc = scene();
    const std::vector<std::uint8_t> mask(16, 0);
    disc.mask = mask.data();
    disc.maskWidth = disc.maskHeight = 4;
    disc.threshold = 0;
    PixelStory story = probePixel(disc, centreX, centreY);
    ASSERT_TRUE(story.byPixel);
    const float clearColour[3] = {0.9f, 0.9f, 0.9f};
    const std::uint8_t white[4] = {255, 254, 253, 255};
    tellByPixel(story, white, clearColour);
    const std::string json = storyJson(story);
    EXPECT_NE(json.find("\"canvasPixel\":\"255,254,253\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"verdict\":\"drawn\""), std::string::npos) << json;
}

TEST(PixelProbe, WritesTheStoryForThePage)
{
    DrawnDisc disc = scene();
    const std::vector<std::uint8_t> mask = numberedMask();
    disc.mask = mask.data();
    disc.maskWidth = disc.maskHeight = 4;
    // The centre: s = t = 0.5, between the texels 1 and 2 of each axis.
    const std::string json = storyJson(probePixel(disc, centreX, centreY));
    EXPECT_NE(json.find("\"verdict\":\"cut\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"texels\":\"1,1 2,1 1,2 2,2\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"greys\":\"11 12 21 22\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"threshold\":\"0.5\""), std::string::npos) << json;
    EXPECT_EQ(storyJson(probePixel(disc, 0, 0)),
              R"({"x":0,"y":0,"verdict":"background","threshold":"0.5","alphaTest":true,"covered":false})");
}

} // namespace
