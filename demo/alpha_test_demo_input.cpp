/*
 * Turns keys into changes of the scene's state and redraws after each one; idle spins the scene
 * while rotation is on. The threshold moves in steps of 0.025 within 0 to 1 and is printed on
 * every change.
 */
#include "alpha_test_demo.h"

#include "console_line.h"
#include "platform_seam.h"
#include "threshold_text.h"

#include <iostream>
#include <string>

namespace {

constexpr unsigned char escapeKey = 27;
constexpr double thresholdStep = 0.025;
constexpr double zoomInFactor = 1.1;
constexpr double zoomOutFactor = 0.9;
constexpr GLfloat spinStepDegrees = 0.5f;

} // namespace

void AlphaTestDemo::keyboard(unsigned char key)
{
    switch (key) {
    // endProgram does not return, so this case never falls into the next.
    case escapeKey:
        endProgram(0);
    case ' ':
        rotating = !rotating;
        break;
    case '+':
        // Zooming is not undone exactly: zooming in then out from 1.5 gives 1.485.
        zoom *= zoomInFactor;
        break;
    case '-':
        zoom *= zoomOutFactor;
        break;
    case 'a':
        alphaTestEnabled = !alphaTestEnabled;
        break;
    case 'x':
        raiseThreshold();
        break;
    case 'y':
        lowerThreshold();
        break;
    default:
        break;
    }
    // Every key redraws at once, even one with no binding.
    display();
}

// The model-view matrix is current here and is never reloaded, so the spin
// steps accumulate from frame to frame.
void AlphaTestDemo::idle()
{
    if (rotating) {
        glRotatef(spinStepDegrees, 0.0f, 1.0f, 0.0f);
    }
    display();
}

void AlphaTestDemo::raiseThreshold()
{
    alphaThreshold += thresholdStep;
    if (alphaThreshold > 1.0) {
        alphaThreshold = 1.0;
    }
    reportThreshold();
}

void AlphaTestDemo::lowerThreshold()
{
    alphaThreshold -= thresholdStep;
    if (alphaThreshold < 0.0) {
        alphaThreshold = 0.0;
    }
    reportThreshold();
}

void AlphaTestDemo::reportThreshold() { writeLine(std::cout, "Schwellwert: " + formatThreshold(alphaThreshold)); }
