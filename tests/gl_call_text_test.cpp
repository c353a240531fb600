// The text form of the GL calls that the page's panel and
// tools/show_frame_calls.sh write, on calls whose arguments are given as the
// numbers GL's registry assigns, not through the GL headers.
#include "gl_call_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

RecordedCall callOf(GlFunction function, std::initializer_list<double> arguments)
{
    RecordedCall call{};
    call.function = function;
    int i = 0;
    for (const double argument : arguments) {
        call.arguments[i++] = argument;
    }
    return call;
}

TEST(GlCallText, WritesNumbersInTheirShortestFormAsTheEntryPointTakesThem)
{
    const struct {
        RecordedCall call;
        const char* text;
    } table[] = {
        // A float's shortest form, not the double it widens to.
        {callOf(gl_glAlphaFunc, {0x0206, 0.525f}), "glAlphaFunc(GL_GEQUAL, 0.525)"},
        {callOf(gl_glVertex3f, {1.65f, -0.0f, 1e-5f}), "glVertex3f(1.65, -0, 1e-05)"},
        // A double keeps every digit it needs, and no more.
        {callOf(gl_glScaled, {1.65, 1.9965000000000006, 1.5 * 1.1}),
         "glScaled(1.65, 1.9965000000000006, 1.6500000000000001)"},
        // Plain from 0.0001 up to below 1e16, with printf's exponent outside.
        {callOf(gl_gluPerspective, {std::ldexp(1.0, -57), 0.0001, 1e16, 9999999999999998}),
         "gluPerspective(6.938893903907228e-18, 0.0001, 1e+16, 9999999999999998)"},
        {callOf(gl_glColor3f, {static_cast<float>(std::ldexp(1.0, -57)), 0.1f, 3e38f}),
         "glColor3f(6.938894e-18, 0.1, 3e+38)"},
        // A double handed to a float entry point is the float it rounds to.
        {callOf(gl_glTexCoord2f, {0.15643446504023087, 0.1}), "glTexCoord2f(0.15643446, 0.1)"},
        {callOf(gl_glViewport, {0, -1, 512, 384}), "glViewport(0, -1, 512, 384)"},
        {callOf(gl_glEnd, {}), "glEnd()"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(callText(row.call), row.text);
    }
}

TEST(GlCallText, NamesEveryEnumTheProgramPassesAndGlClearsBitsInOneOrder)
{
    const struct {
        RecordedCall call;
        const char* text;
    } table[] = {
        // The page's build: clamped wrapping, and luminance-alpha pairs.
        {callOf(gl_glTexParameteri, {0x0DE1, 0x2802, 0x812F}),
         "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE)"},
        {callOf(gl_glTexParameteri, {0x0DE1, 0x2803, 0x812F}),
         "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE)"},
        {callOf(gl_glTexImage2D, {0x0DE1, 0, 0x190A, 3, 2, 0, 0x190A, 0x1401, 4096}),
         "glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, 3, 2, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0x1000)"},
        {callOf(gl_glTexImage2D, {0x0DE1, 0, 0x1906, 1, 1, 0, 0x1906, 0x1401, 0}),
         "glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, 1, 1, 0, GL_ALPHA, GL_UNSIGNED_BYTE, 0x0)"},
        {callOf(gl_glEnable, {0x0BC0}), "glEnable(GL_ALPHA_TEST)"},
        // An enum the program never passes is shown as its number.
        {callOf(gl_glEnable, {0x0B50}), "glEnable(0xB50)"},
        {callOf(gl_glClear, {0x0100 | 0x4000}), "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"},
        {callOf(gl_glClear, {0x0400 | 0x0200 | 0x4000 | 0x0100}),
         "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT)"},
        {callOf(gl_glClear, {0x4000 | 0x8}), "glClear(GL_COLOR_BUFFER_BIT | 0x8)"},
        {callOf(gl_glClear, {0}), "glClear(0x0)"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(callText(row.call), row.text);
    }
}

TEST(GlCallText, ReadsBackTheNamesItWrites)
{
    double value = 0;
    ASSERT_TRUE(glEnumValue("GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT", value));
    EXPECT_EQ(value, 0x4100);
    ASSERT_TRUE(glEnumValue("GL_CLAMP_TO_EDGE", value));
    EXPECT_EQ(value, 0x812F);
    EXPECT_FALSE(glEnumValue("GL_FOG", value));
    EXPECT_FALSE(glEnumValue("GL_COLOR_BUFFER_BIT | ", value));
    EXPECT_EQ(glFunctionByName("glTexImage2D"), gl_glTexImage2D);
    EXPECT_EQ(glFunctionByName("glFlush"), -1);
}

} // namespace
