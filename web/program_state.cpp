// What the page reads from the running program for its plot: the threshold,
// whether the alpha test is on, and the mask's grey values as read.
#include "alpha_test_demo.h"
#include "threshold_text.h"

#include <emscripten.h>

#include <cstdint>
#include <string>

namespace {

const AlphaTestDemo* runningDemo() { return dynamic_cast<const AlphaTestDemo*>(activeApplication); }

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE double alphaThreshold()
{
    const AlphaTestDemo* demo = runningDemo();
    return demo ? demo->alphaThreshold : 0.0;
}

// The threshold as the program's console line writes it.
EMSCRIPTEN_KEEPALIVE const char* alphaThresholdText()
{
    static std::string text;
    text = formatThreshold(alphaThreshold());
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int alphaTestEnabled()
{
    const AlphaTestDemo* demo = runningDemo();
    return demo && demo->alphaTestEnabled ? 1 : 0;
}

// The grey values, width * height bytes with rows packed; null when the
// program holds none (no mask read yet, or sizes no buffer can hold).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* maskPixels()
{
    const AlphaTestDemo* demo = runningDemo();
    return demo ? demo->pixels : nullptr;
}

EMSCRIPTEN_KEEPALIVE std::int32_t maskWidth()
{
    const AlphaTestDemo* demo = runningDemo();
    return demo ? demo->imageWidth : 0;
}

EMSCRIPTEN_KEEPALIVE std::int32_t maskHeight()
{
    const AlphaTestDemo* demo = runningDemo();
    return demo ? demo->imageHeight : 0;
}

} // extern "C"
