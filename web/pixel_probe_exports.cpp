// The page's pixel probe: the frame the program draws, as the wrappers hand it
// over, and the program's own state (its threshold, whether the alpha test is
// on, the mask it holds), made into the story of the probed pixel
// (pixel_probe/) at every frame, for the page's readout (pixel_probe.js).
#include "pixel_probe_hooks.h"

#include "alpha_test_demo.h"
#include "pixel_probe.h"

#include <emscripten.h>

#include <string>

namespace {

const AlphaTestDemo* runningDemo() { return dynamic_cast<const AlphaTestDemo*>(activeApplication); }

// The pixel probed, from the canvas's left and top; none while x < 0.
int probedX = -1;
int probedY = -1;
// What the frame being drawn is drawn with, and the state that outlasts a
// frame: the viewport, the clear colour and the texture's wrap modes.
DrawnDisc drawing;
float clearColour[3] = {};
float textureCoordinate[2] = {};
int framesProbed = 0;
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
    const AlphaTestDemo* demo = runningDemo();
    if (!probing() || !demo || drawing.fan.empty()) {
        return;
    }
    drawing.bufferHeight = demo->windowHeight;
    drawing.alphaTest = demo->alphaTestEnabled;
    drawing.threshold = static_cast<float>(demo->alphaThreshold);
    drawing.mask = demo->pixels;
    drawing.maskWidth = demo->imageWidth;
    drawing.maskHeight = demo->imageHeight;
    PixelStory told = probePixel(drawing, probedX, probedY);
    if (told.byPixel) {
        // The frame is still in the drawing buffer.
        std::uint8_t rgba[4] = {};
        glReadPixels(probedX, drawing.bufferHeight - 1 - probedY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        tellByPixel(told, rgba, clearColour);
    }
    story = storyJson(told);
    drawing.fan.clear();
    ++framesProbed;
}

extern "C" {

// The pixel to probe in the frames to come, from the canvas's left and top;
// x < 0: none, and the probe costs the frames nothing.
EMSCRIPTEN_KEEPALIVE void setProbedPixel(int x, int y)
{
    probedX = x;
    probedY = y;
}

// Counts the frames probed, so the page sees when a new story is there.
EMSCRIPTEN_KEEPALIVE int probedFrameNumber() { return framesProbed; }

// The probed pixel's story in the last frame probed (pixel_probe.h's
// storyJson); empty before the first.
EMSCRIPTEN_KEEPALIVE const char* probedPixelStory() { return story.c_str(); }

} // extern "C"
