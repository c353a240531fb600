// The page's pixel probe: the frame the program draws, as the wrappers hand it
// over, and the program's own state (its threshold, whether the alpha test is
// on, the mask it holds), made into the story of the probed pixel
// (pixel_probe/) when the page's readout (pixel_probe.js) asks for it.
#include "pixel_probe_hooks.h"

#include "alpha_test_demo.h"
#include "pixel_probe.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const AlphaTestDemo* runningDemo() { return dynamic_cast<const AlphaTestDemo*>(activeApplication); }

// The pixel probed, from the canvas's left and top; none while x < 0.
int probedX = -1;
int probedY = -1;
// What the frame being drawn is drawn with, and the state that outlasts a
// frame: the viewport, the clear colour and the texture's wrap modes; and
// what the last frame drawn was drawn with.
DrawnDisc drawing;
DrawnDisc lastDrawn;
float clearColour[3] = {};
float textureCoordinate[2] = {};
int framesDrawn = 0;
std::string story;

bool probing() { return probedX >= 0; }

} // namespace

void probeSeesViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    drawing.viewport[0] = x;
    drawing.viewport[1] = y;
    drawing.viewport[2] = width;
    drawing.viewport[3] = height;
}

void probeSeesClearColour(GLclampf red, GLclampf green, GLclampf blue)
{
    clearColour[0] = red;
    clearColour[1] = green;
    clearColour[2] = blue;
}

void probeSeesTextureParameter(GLenum name, GLint value)
{
    if (name == GL_TEXTURE_WRAP_S) {
        drawing.clampS = value == GL_CLAMP_TO_EDGE;
    } else if (name == GL_TEXTURE_WRAP_T) {
        drawing.clampT = value == GL_CLAMP_TO_EDGE;
    }
}

void probeSeesBegin()
{
    if (!probing()) {
        return;
    }
    // The GL's own matrices, single precision as it holds them.
    GLfloat matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    std::copy(matrix, matrix + 16, drawing.modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, matrix);
    std::copy(matrix, matrix + 16, drawing.projection);
    drawing.fan.clear();
}

void probeSeesTextureCoordinate(GLfloat s, GLfloat t)
{
    textureCoordinate[0] = s;
    textureCoordinate[1] = t;
}

void probeSeesVertex(GLfloat x, GLfloat y, GLfloat z)
{
    if (probing()) {
        drawing.fan.push_back({textureCoordinate[0], textureCoordinate[1], x, y, z});
    }
}

void probeSeesFrameDrawn()
{
    ++framesDrawn;
    if (!probing()) {
        return;
    }
    lastDrawn = drawing;
    drawing.fan.clear();
}

extern "C" {

// The pixel to probe in the frames to come, from the canvas's left and top;
// x < 0: none, and the probe costs the frames nothing.
EMSCRIPTEN_KEEPALIVE void setProbedPixel(int x, int y)
{
    if (!probing()) {
        // Drawn before: its matrices and fan were not kept.
        lastDrawn.fan.clear();
    }
    probedX = x;
    probedY = y;
}

// Counts the frames drawn, so the page sees when a new one is there.
EMSCRIPTEN_KEEPALIVE int probedFrameNumber() { return framesDrawn; }

// The probed pixel's story in the last frame drawn (pixel_probe.h's
// storyJson); empty before a frame was drawn with it probed. Asked before the
// browser shows that frame, while the frame is still in the drawing buffer,
// so that a close call can be told by the pixel itself.
EMSCRIPTEN_KEEPALIVE const char* probedPixelStory()
{
    const AlphaTestDemo* demo = runningDemo();
    if (!probing() || !demo || lastDrawn.fan.empty()) {
        story.clear();
        return story.c_str();
    }
    lastDrawn.bufferHeight = demo->windowHeight;
    lastDrawn.alphaTest = demo->alphaTestEnabled;
    lastDrawn.threshold = static_cast<float>(demo->alphaThreshold);
    lastDrawn.mask = demo->pixels;
    lastDrawn.maskWidth = demo->imageWidth;
    lastDrawn.maskHeight = demo->imageHeight;
    PixelStory told = probePixel(lastDrawn, probedX, probedY);
    if (told.byPixel) {
        std::uint8_t rgba[4] = {};
        glReadPixels(probedX, lastDrawn.bufferHeight - 1 - probedY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        tellByPixel(told, rgba, clearColour);
    }
    story = storyJson(told);
    return story.c_str();
}

} // extern "C"
