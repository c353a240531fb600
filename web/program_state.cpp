// What the page reads from the running program for its plot: the threshold,
// whether the alpha test is on, the mask's grey values as read, and what of
// them the alpha test keeps.
#include "alpha_test_demo.h"
#include "threshold_share.h"
#include "threshold_text.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

const AlphaTestDemo* runningDemo() { return dynamic_cast<const AlphaTestDemo*>(activeApplication); }

// The grey values' counts, made once: the mask stays as the program read it.
const ThresholdShare* maskGreys()
{
    static std::unique_ptr<ThresholdShare> greys;
    const AlphaTestDemo* demo = runningDemo();
    if (!greys && demo && demo->pixels && demo->imageWidth > 0 && demo->imageHeight > 0) {
        greys = std::make_unique<ThresholdShare>(demo->pixels, static_cast<std::size_t>(demo->imageWidth) *
                                                                   static_cast<std::size_t>(demo->imageHeight));
    }
    return greys.get();
}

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

// The darkest grey the alpha test keeps now: 0 with the test off, 256 where
// it keeps none.
EMSCRIPTEN_KEEPALIVE int maskFirstKeptGrey()
{
    const AlphaTestDemo* demo = runningDemo();
    return demo && demo->alphaTestEnabled ? firstPassingGrey(static_cast<float>(demo->alphaThreshold)) : 0;
}

// How many of the mask's pixels the alpha test keeps now.
EMSCRIPTEN_KEEPALIVE double maskPassingPixels()
{
    const ThresholdShare* greys = maskGreys();
    const AlphaTestDemo* demo = runningDemo();
    if (!greys || !demo) {
        return 0;
    }
    return static_cast<double>(demo->alphaTestEnabled ? greys->passing(static_cast<float>(demo->alphaThreshold))
                                                      : greys->total());
}

} // extern "C"
