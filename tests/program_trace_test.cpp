// The GL call stream of the real program, recorded by apitrace.
#include "gl_trace.h"
#include "mask_files.h"
#include "running_demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// Records the program's GL calls once under apitrace and checks them against values the test works
// out itself: the init and reshape state, the triangle fan of every frame, and how the threshold
// key and the spin show in the frames that follow. tracedRun runs the program a single time on
// first use and keeps the result, so every test reads the same call list. A failed run is stored
// as a message that each test's SetUp asserts on. withoutGlut strips GLUT's own calls so the tests
// can read the list at fixed positions, and drawnFrames cuts it into frames from the first glClear
// on.
constexpr double pi = 3.14159265358979323846;

// Leaves out what GLUT itself calls: the GLX bookkeeping around callbacks,
// and the glFlush of glutSwapBuffers. The swap stays: it ends each frame.
std::vector<GlCall> withoutGlut(const std::vector<GlCall>& calls)
{
    std::vector<GlCall> kept;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string& name = calls[i].name;
        // A prefix test: GLX calls are dropped, except the swap, which marks the end of each
        // frame.
        const bool glx = name.rfind("glX", 0) == 0 && name != "glXSwapBuffers";
        // Only a glFlush directly followed by the swap is dropped; any other glFlush stays.
        const bool swapFlush = name == "glFlush" && i + 1 < calls.size() && calls[i + 1].name == "glXSwapBuffers";
        if (!glx && !swapFlush) {
            kept.push_back(calls[i]);
        }
    }
    return kept;
}

bool sameFloat(const std::string& printed, double expected)
{
    // Trace arguments arrive as text. The expected double is rounded to float first because the
    // traced calls take floats, so 0.525 is compared with its float value of about 0.52499998.
    const double seen = std::strtod(printed.c_str(), nullptr);
    const double wanted = static_cast<float>(expected);
    // A relative tolerance of 1e-6, floored at an absolute 1e-6 so that values near 0 can match.
    return std::fabs(seen - wanted) <= 1e-6 * std::fmax(1.0, std::fabs(wanted));
}

bool isSpinStep(const GlCall& c)
{
    // The spin step, 0.5 degrees about the y axis, appears as the first call of a spinning frame.
    return c.name == "glRotatef" && sameFloat(c.argument("angle"), 0.5) && sameFloat(c.argument("x"), 0) &&
           sameFloat(c.argument("y"), 1) && sameFloat(c.argument("z"), 0);
}

struct Vertex {
    // Components in trace order for each vertex: glColor3f, glTexCoord2f, glVertex3f.
    double red, green, blue, s, t, x, y, z;
};

// Rim vertices worked out by hand from the wheel's rows: red to green over 0
// to 117 degrees, green to blue over 120 to 237, blue to red over 240 to 357,
// red again at 360; each row's fraction runs 0, 1/40, ..., 39/40. Positions on
// the unit circle, texture coordinates the square around it.
struct WorkedRimVertex {
    // A multiple of 3; its fan index is 1 + degrees / 3.
    int degrees;
    Vertex vertex;
};
// Worked at 3 degrees: the first row after red, fraction 1/40, gives red 0.975 and green 0.025; x
// = cos 3° = 0.99862953 and y = sin 3° = 0.05233596; texture s = (x + 1) / 2 = 0.99931477 and t =
// (y + 1) / 2 = 0.52616798. At 90 degrees the fraction is 30/40, giving 0.25 and 0.75.
const WorkedRimVertex workedRim[] = {
    {0, {1, 0, 0, 1, 0.5, 1, 0, 0}},
    {3, {0.975, 0.025, 0, 0.99931477, 0.52616798, 0.99862953, 0.05233596, 0}},
    {90, {0.25, 0.75, 0, 0.5, 1, 0, 1, 0}},
    {117, {0.025, 0.975, 0, 0.27300475, 0.94550326, -0.45399050, 0.89100652, 0}},
    {120, {0, 1, 0, 0.25, 0.93301270, -0.5, 0.86602540, 0}},
    {180, {0, 0.5, 0.5, 0, 0.5, -1, 0, 0}},
    {237, {0, 0.025, 0.975, 0.22768048, 0.08066472, -0.54463904, -0.83867057, 0}},
    {240, {0, 0, 1, 0.25, 0.06698730, -0.5, -0.86602540, 0}},
    {270, {0.25, 0, 0.75, 0.5, 0, 0, -1, 0}},
    {357, {0.975, 0, 0.025, 0.99931477, 0.47383202, 0.99862953, -0.05233596, 0}},
    {360, {1, 0, 0, 1, 0.5, 1, 0, 0}},
};
// The fan's first vertex: white, at the texture's middle and the disc's origin.
constexpr Vertex centre{1, 1, 1, 0.5, 0.5, 0, 0, 0};
// One traced run of the program on a mask of odd width: it starts, shows
// some frames, gets 'x', then space, spins a while and is ended by ESC.
struct TracedRun {
    // Set only when the run ended and apitrace recorded calls.
    bool ok = false;
    // Why the run failed; each test's SetUp prints it.
    std::string failure;
    // Stays -1 if the program did not end.
    int exitStatus = -1;
    std::string output;
    std::vector<GlCall> calls;
};

const TracedRun& tracedRun()
{
    // A static local that the lambda initialises once, so every test here shares this one run,
    // including its failure.
    static TracedRun run = [] {
        TracedRun r;
        // Without the shared X display nothing can run; its error becomes the failure text.
        if (!sharedDisplay().running()) {
            r.failure = sharedDisplay().error();
            return r;
        }
        TempDir traceDir;
        const std::string traceFile = traceDir.file("demo.trace");
        // The 5 by 3 mask has rows of odd width, so the upload depends on the unpack alignment.
        // apitrace wraps the program and writes the trace into a temporary directory.
        RunningDemo demo(pgmFile(5, 3, "abcdefghijklmno"), {"apitrace", "trace", "--output", traceFile});
        if (!demo.waitUntilShown(30)) {
            r.failure = "the traced program showed no window";
            return r;
        }
        // The pauses let frames be drawn at 0.5 before x and at 0.525 before space;
        // KeysShowInTheVeryNextFrames needs more than 3 frames before x is seen.
        sleepSeconds(0.3);
        if (!demo.pressAndWaitForLines("x", 1)) {
            r.failure = "no threshold line after 'x'";
            return r;
        }
        sleepSeconds(0.3);
        demo.window().keys("space");
        // Half a second of spinning before Escape yields the frames that must carry the spin step.
        sleepSeconds(0.5);
        demo.window().keys("Escape");
        if (!demo.process().waitForExit(30, r.exitStatus)) {
            r.failure = "the traced program did not end on ESC";
            return r;
        }
        r.output = demo.process().standardOutput();
        // Dumped only after the program has exited, so the trace covers the whole run.
        r.calls = withoutGlut(dumpTrace(traceFile));
        r.ok = !r.calls.empty();
        if (!r.ok) {
            r.failure = "apitrace recorded nothing";
        }
        return r;
    }();
    return run;
}

class ProgramTrace : public ::testing::Test {
protected:
    // Each test stops at once if the shared run failed.
    void SetUp() override { ASSERT_TRUE(tracedRun().ok) << tracedRun().failure; }
    const std::vector<GlCall>& calls() { return tracedRun().calls; }

    // The frames from the first clear on, each ending with its swap.
    std::vector<std::vector<GlCall>> drawnFrames()
    {
        // find returns size() when there is no glClear, which gives an empty list. glClearColor
        // does not count, because names compare in full.
        return splitFrames(std::vector<GlCall>(calls().begin() + find("glClear"), calls().end()));
    }

    // A linear search starting at from; returns calls().size() when the name is absent, and
    // callers compare against that.
    std::size_t find(const std::string& name, std::size_t from = 0)
    {
        for (std::size_t i = from; i < calls().size(); ++i) {
            if (calls()[i].name == name) {
                return i;
            }
        }
        return calls().size();
    }
};

TEST_F(ProgramTrace, InitSetsUpTheStateAndUploadsTheMask)
{
    const std::vector<GlCall>& c = calls();
    // At least 16 calls before positions 0 to 4 are read.
    ASSERT_GE(c.size(), 16u);
    EXPECT_EQ(c[0].name, "glEnable");
    EXPECT_EQ(c[0].argument("cap"), "GL_DEPTH_TEST");
    EXPECT_EQ(c[1].name, "glShadeModel");
    EXPECT_EQ(c[1].argument("mode"), "GL_SMOOTH");
    EXPECT_EQ(c[2].argument("mode"), "GL_PROJECTION");
    // gluPerspective(60, 1, 2, 50) on the identity.
    ASSERT_EQ(c[3].name, "glMultMatrixd");
    // A 60 degree field of view puts 1 / tan 30° = √3 ≈ 1.732050807568 first, so the printed
    // matrix must start with it.
    EXPECT_EQ(c[3].argument("m").rfind("{1.732050807568", 0), 0u) << c[3].argument("m");
    EXPECT_EQ(c[4].argument("mode"), "GL_MODELVIEW");

    // gluLookAt from (0, 0, 4) comes down to a translation by -4 along z.
    const std::size_t clear = find("glClearColor");
    ASSERT_LT(clear, c.size());
    // The translation must be the call right before glClearColor.
    EXPECT_EQ(find("glTranslated"), clear - 1);
    EXPECT_TRUE(sameFloat(c[clear - 1].argument("z"), -4.0));
    for (const char* channel : {"red", "green", "blue"}) {
        // The clear colour is 0.9 grey and opaque.
        EXPECT_TRUE(sameFloat(c[clear].argument(channel), 0.9)) << channel;
    }
    EXPECT_TRUE(sameFloat(c[clear].argument("alpha"), 1.0));

    // The mask upload sequence must follow glClearColor directly, in this order.
    const std::vector<std::string> texture{"glGenTextures", "glBindTexture", "glTexParameteri", "glTexParameteri",
                                           "glGetIntegerv", "glPixelStorei", "glTexImage2D",    "glEnable"};
    ASSERT_LT(clear + texture.size(), c.size());
    for (std::size_t i = 0; i < texture.size(); ++i) {
        EXPECT_EQ(c[clear + 1 + i].name, texture[i]);
    }
    EXPECT_EQ(c[clear + 2].argument("target"), "GL_TEXTURE_2D");
    EXPECT_EQ(c[clear + 3].argument("pname"), "GL_TEXTURE_MAG_FILTER");
    EXPECT_EQ(c[clear + 3].argument("param"), "GL_LINEAR");
    EXPECT_EQ(c[clear + 4].argument("pname"), "GL_TEXTURE_MIN_FILTER");
    EXPECT_EQ(c[clear + 4].argument("param"), "GL_LINEAR");
    EXPECT_EQ(c[clear + 5].argument("pname"), "GL_MAX_TEXTURE_SIZE");
    // An unpack alignment of 1 makes the driver read the 5-byte rows packed, not padded to 4
    // bytes.
    EXPECT_EQ(c[clear + 6].argument("pname"), "GL_UNPACK_ALIGNMENT");
    EXPECT_EQ(c[clear + 6].argument("param"), "1");
    const GlCall& upload = c[clear + 7];
    EXPECT_EQ(upload.argument("level"), "0");
    EXPECT_EQ(upload.argument("internalformat"), "GL_ALPHA");
    EXPECT_EQ(upload.argument("width"), "5");
    EXPECT_EQ(upload.argument("height"), "3");
    EXPECT_EQ(upload.argument("border"), "0");
    EXPECT_EQ(upload.argument("format"), "GL_ALPHA");
    EXPECT_EQ(upload.argument("type"), "GL_UNSIGNED_BYTE");
    // 15 bytes = 5 × 3, one byte per pixel.
    EXPECT_EQ(upload.argument("pixels"), "blob(15)");
    EXPECT_EQ(c[clear + 8].argument("cap"), "GL_TEXTURE_2D");
}

TEST_F(ProgramTrace, ReshapeRebuildsTheProjectionForTheWindow)
{
    // The first glViewport comes from the first reshape.
    const std::size_t viewport = find("glViewport");
    ASSERT_LT(viewport + 3, calls().size());
    const std::vector<GlCall>& c = calls();
    EXPECT_EQ(c[viewport - 1].argument("mode"), "GL_PROJECTION");
    EXPECT_EQ(c[viewport].argument("x"), "0");
    EXPECT_EQ(c[viewport].argument("y"), "0");
    // 511 by 511 inside the 512 by 512 window, which is what leaves the background frame the pixel
    // tests check.
    EXPECT_EQ(c[viewport].argument("width"), "511");
    EXPECT_EQ(c[viewport].argument("height"), "511");
    EXPECT_EQ(c[viewport + 1].name, "glLoadIdentity");
    // gluPerspective(40, 1, 2, 100): 1 / tan(20 degrees) on the diagonal.
    ASSERT_EQ(c[viewport + 2].name, "glMultMatrixd");
    // 1 / tan 20° ≈ 2.747477, formatted to 6 decimals and required as the prefix of the printed
    // matrix.
    const double f = 1 / std::tan(20 * pi / 180);
    char expected[64];
    std::snprintf(expected, sizeof expected, "{%.6f", f);
    EXPECT_EQ(c[viewport + 2].argument("m").rfind(expected, 0), 0u) << c[viewport + 2].argument("m");
    EXPECT_EQ(c[viewport + 3].argument("mode"), "GL_MODELVIEW");
}

// A fan vertex as traced: its glColor3f, glTexCoord2f and glVertex3f.
Vertex tracedVertex(const GlCall& colour, const GlCall& texture, const GlCall& vertex)
{
    // Parses a named argument of a traced call; strtod gives 0 for text it cannot read.
    const auto value = [](const GlCall& call, const char* name) {
        return std::strtod(call.argument(name).c_str(), nullptr);
    };
    return {value(colour, "red"), value(colour, "green"), value(colour, "blue"), value(texture, "s"),
            value(texture, "t"),  value(vertex, "x"),     value(vertex, "y"),    value(vertex, "z")};
}

::testing::AssertionResult sameVertex(const Vertex& seen, const Vertex& wanted)
{
    const double a[] = {seen.red, seen.green, seen.blue, seen.s, seen.t, seen.x, seen.y, seen.z};
    const double b[] = {wanted.red, wanted.green, wanted.blue, wanted.s, wanted.t, wanted.x, wanted.y, wanted.z};
    for (int i = 0; i < 8; ++i) {
        // An absolute tolerance of 1e-6 for each of the eight components in field order; the
        // message names the index that failed.
        if (std::fabs(a[i] - b[i]) > 1e-6) {
            return ::testing::AssertionFailure() << "value " << i << " is " << a[i] << ", not " << b[i];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ProgramTrace, EveryFrameDrawsTheWholeFan)
{
    const auto frames = drawnFrames();
    ASSERT_GT(frames.size(), 10u);

    for (std::size_t n = 0; n < frames.size(); ++n) {
        std::vector<GlCall> frame = frames[n];
        // A spinning frame starts with the 0.5 degree step before glClear. Dropping it gives every
        // frame the same layout below.
        if (!frame.empty() && isSpinStep(frame.front())) {
            frame.erase(frame.begin());
        }
        // The centre and 121 rim vertices, three calls each.
        ASSERT_EQ(frame.size(), 10u + 3 * 122) << "frame " << n;
        EXPECT_EQ(frame[0].name, "glClear");
        EXPECT_EQ(frame[0].argument("mask"), "GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT");
        EXPECT_EQ(frame[1].name, "glAlphaFunc");
        // GL_GEQUAL keeps fragments whose alpha is at least the threshold.
        EXPECT_EQ(frame[1].argument("func"), "GL_GEQUAL");
        EXPECT_EQ(frame[2].argument("cap"), "GL_ALPHA_TEST");
        EXPECT_EQ(frame[3].name, "glPushMatrix");
        EXPECT_EQ(frame[4].name, "glRotatef");
        // A fixed tilt of 60 degrees about x inside the pushed matrix.
        EXPECT_TRUE(sameFloat(frame[4].argument("angle"), 60) && sameFloat(frame[4].argument("x"), 1) &&
                    sameFloat(frame[4].argument("y"), 0) && sameFloat(frame[4].argument("z"), 0));
        EXPECT_EQ(frame[5].name, "glScaled");
        EXPECT_EQ(frame[5].argument("x"), "1.5");
        EXPECT_EQ(frame[6].argument("mode"), "GL_TRIANGLE_FAN");
        std::vector<Vertex> fan;
        for (std::size_t v = 0; v < 122; ++v) {
            const GlCall& colour = frame[7 + 3 * v];
            const GlCall& texture = frame[8 + 3 * v];
            const GlCall& vertex = frame[9 + 3 * v];
            ASSERT_EQ(colour.name, "glColor3f") << "frame " << n << " vertex " << v;
            ASSERT_EQ(texture.name, "glTexCoord2f") << "frame " << n << " vertex " << v;
            ASSERT_EQ(vertex.name, "glVertex3f") << "frame " << n << " vertex " << v;
            fan.push_back(tracedVertex(colour, texture, vertex));
        }
        EXPECT_TRUE(sameVertex(fan[0], centre)) << "frame " << n << ", the centre";
        for (const WorkedRimVertex& worked : workedRim) {
            // 90 degrees is fan[31]; 360 is fan[121], the last vertex.
            EXPECT_TRUE(sameVertex(fan[1 + worked.degrees / 3], worked.vertex))
                << "frame " << n << ", rim at " << worked.degrees << " degrees";
        }
        // Every rim vertex: on the unit circle, 3 degrees on from the one
        // before, its colour a mix of two neighbours on the wheel.
        for (std::size_t v = 1; v < fan.size(); ++v) {
            const Vertex& r = fan[v];
            EXPECT_NEAR(r.x * r.x + r.y * r.y, 1.0, 1e-6) << "rim vertex " << v - 1;
            // The colour components sum to 1 and at least one is near 0: each rim colour mixes two
            // of red, green and blue.
            EXPECT_NEAR(r.red + r.green + r.blue, 1.0, 1e-6) << "rim vertex " << v - 1;
            EXPECT_TRUE(r.red < 1e-7 || r.green < 1e-7 || r.blue < 1e-7) << "rim vertex " << v - 1;
            if (v > 1) {
                const Vertex& before = fan[v - 1];
                // atan2 of the cross and dot products gives the signed angle from the previous
                // vertex; +3 degrees means evenly spaced and counter-clockwise.
                const double step = std::atan2(before.x * r.y - before.y * r.x, before.x * r.x + before.y * r.y);
                EXPECT_NEAR(step * 180 / pi, 3.0, 1e-4) << "rim vertex " << v - 1;
            }
        }
        EXPECT_EQ(frame[373].name, "glEnd");
        EXPECT_EQ(frame[374].name, "glPopMatrix");
        EXPECT_EQ(frame[375].name, "glXSwapBuffers");
        // Stops after the first broken frame, so one fault is not reported again for every frame.
        if (HasFailure()) {
            return;
        }
    }
}

TEST_F(ProgramTrace, KeysShowInTheVeryNextFrames)
{
    const auto frames = drawnFrames();
    ASSERT_GT(frames.size(), 10u);

    // Frames go on while nothing is pressed: many at 0.5 before 'x'.
    std::size_t firstRaised = frames.size(), firstSpinning = frames.size(), spinning = 0;
    for (std::size_t n = 0; n < frames.size(); ++n) {
        ASSERT_GE(frames[n].size(), 3u) << "frame " << n;
        const bool spun = isSpinStep(frames[n].front());
        // glAlphaFunc sits at index 1, or at 2 when the spin step comes first.
        const std::size_t alpha = spun ? 2 : 1;
        const bool raised = sameFloat(frames[n][alpha].argument("ref"), 0.525);
        if (!raised) {
            EXPECT_TRUE(sameFloat(frames[n][alpha].argument("ref"), 0.5)) << "frame " << n;
            // Once a frame shows 0.525, no later frame may fall back to 0.5.
            EXPECT_EQ(firstRaised, frames.size()) << "frame " << n << " went back to 0.5";
        } else if (firstRaised == frames.size()) {
            firstRaised = n;
        }
        if (spun) {
            ++spinning;
            firstSpinning = std::min(firstSpinning, n);
        } else {
            // Once spinning has started it must last until the exit.
            EXPECT_EQ(firstSpinning, frames.size()) << "frame " << n << " stopped spinning";
        }
    }
    // x was seen only after more than 3 frames at 0.5, and before space.
    EXPECT_GT(firstRaised, 3u);
    EXPECT_LT(firstRaised, firstSpinning);
    // More than 3 frames carry the spin step.
    EXPECT_GT(spinning, 3u);
    EXPECT_EQ(tracedRun().exitStatus, 0);
    const std::string& out = tracedRun().output;
    // The output ends with the single threshold change, 0.525.
    EXPECT_EQ(out.substr(out.size() - 19), "Schwellwert: 0.525\n");
}

} // namespace
