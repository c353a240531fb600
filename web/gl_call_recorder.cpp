#include "gl_call_recorder.h"

#include <emscripten.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

bool recording = false;
// Above 0 while a recorded call runs.
int nesting = 0;
int framesRecorded = 0;
std::vector<RecordedCall> pending;
std::vector<RecordedCall> lastFrame;

// The frame the text was made of: while the disc spins, or stands still,
// every frame is like the last.
std::vector<RecordedCall> textCalls;
std::string text;

bool sameCalls(const std::vector<RecordedCall>& a, const std::vector<RecordedCall>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(RecordedCall)) == 0;
}

} // namespace

// The benchmarks' build of the page counts the callbacks
// (bench/web/callback_count.cpp); the page itself does not.
__attribute__((weak)) void glCallbackStarted() {}

void startGlCallback()
{
    glCallbackStarted();
    pending.clear();
}

void recordGlCall(GlFunction function, std::initializer_list<double> arguments)
{
    if (nesting++ > 0 || !recording) {
        return;
    }
    RecordedCall& call = pending.emplace_back();
    call.function = function;
    int i = 0;
    for (const double argument : arguments) {
        call.arguments[i++] = argument;
    }
}

void endGlCall() { --nesting; }

void glFrameDrawn()
{
    if (!recording) {
        return;
    }
    lastFrame.swap(pending);
    pending.clear();
    ++framesRecorded;
}

extern "C" {

// Recording costs every frame a little; the page turns it on only while the
// panel is on show.
EMSCRIPTEN_KEEPALIVE void setGlCallRecording(int on)
{
    recording = on != 0;
    pending.clear();
}

// Counts the frames recorded, so the page sees when a new one is there.
EMSCRIPTEN_KEEPALIVE int glCallsFrameNumber() { return framesRecorded; }

// The last frame's calls, one a line; empty before the first frame recorded.
EMSCRIPTEN_KEEPALIVE const char* glCallsFrameText()
{
    if (!sameCalls(lastFrame, textCalls)) {
        text.clear();
        for (const RecordedCall& call : lastFrame) {
            text += callText(call);
            text += '\n';
        }
        textCalls = lastFrame;
    }
    return text.c_str();
}

} // extern "C"
