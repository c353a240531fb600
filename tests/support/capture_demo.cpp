// Headless screenshots of the demo: starts it under its own Xvfb on a mask,
// presses keys and writes the window's pictures as binary PPMs.
//
// Usage: capture_demo OUTPUT.ppm MASK.ppm [XDOTOOL-KEYS...]
//          presses the keys, then writes one picture.
//        capture_demo --frames DIRECTORY MASK.ppm STEP...
//          writes one picture per STEP: a STEP is either keysyms ("y y"),
//          pressed before its picture, or "turn", which starts the spin and
//          writes DIRECTORY/turn_NNNN.ppm until the disc has turned once,
//          then stops it. The other pictures are DIRECTORY/step_NNNN.ppm.
#include "demo_process.h"
#include "running_demo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A coarse copy of a picture, every 8th pixel, for telling frames apart.
std::vector<int> signature(const Screenshot& shot)
{
    std::vector<int> values;
    for (int row = 0; row < shot.height; row += 8) {
        for (int column = 0; column < shot.width; column += 8) {
            const Rgb p = shot.at(column, row);
            values.push_back(p.red + p.green + p.blue);
        }
    }
    return values;
}

double difference(const std::vector<int>& a, const std::vector<int>& b)
{
    if (a.size() != b.size() || a.empty()) {
        return 1e9;
    }
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(a[i] - b[i]);
    }
    return sum / a.size();
}

std::string frameName(const std::string& directory, const char* kind, int index)
{
    char number[16];
    std::snprintf(number, sizeof number, "%04d", index);
    return directory + "/" + kind + "_" + number + ".ppm";
}

int keyCount(const std::string& keysyms, const std::string& key)
{
    std::istringstream in(keysyms);
    int count = 0;
    for (std::string word; in >> word;) {
        count += word == key ? 1 : 0;
    }
    return count;
}

// Captures the spinning disc until it looks as it did before the spin began:
// past the frame least like the start, the frame most like it again ends the
// turn. Writes the frames up to that one; returns how many.
int captureTurn(RunningDemo& demo, const std::string& directory)
{
    const std::vector<int> start = signature(demo.captureSettled());
    demo.window().keys("space");
    std::vector<double> differences;
    double peak = 0;
    int best = -1;
    for (int index = 0; index < 2000; ++index) {
        const Screenshot shot = demo.window().capture();
        shot.save(frameName(directory, "turn", index));
        const double d = difference(start, signature(shot));
        differences.push_back(d);
        if (best < 0) {
            peak = std::max(peak, d);
            // Well past the turn's middle once the frames grow alike again.
            if (peak > 20 && d < peak / 2 && index > 4) {
                best = index;
            }
        } else if (d < differences[best]) {
            best = index;
        } else if (d > differences[best] + peak / 4) {
            break;
        }
        sleepSeconds(0.02);
    }
    demo.window().keys("space");
    const int kept = best < 0 ? static_cast<int>(differences.size()) : best;
    for (int index = kept; index < static_cast<int>(differences.size()); ++index) {
        std::remove(frameName(directory, "turn", index).c_str());
    }
    return kept;
}

int captureFrames(RunningDemo& demo, const std::string& directory, char** steps, int stepCount)
{
    int written = 0;
    for (int i = 0; i < stepCount; ++i) {
        const std::string step = steps[i];
        if (step == "turn") {
            const int frames = captureTurn(demo, directory);
            std::printf("turn: %d frames\n", frames);
            continue;
        }
        // Every x and y prints the new threshold: the frame after the last
        // line shows them all.
        const int lines = keyCount(step, "x") + keyCount(step, "y");
        if (lines > 0) {
            demo.pressAndWaitForLines(step, lines);
        } else {
            demo.window().keys(step);
        }
        demo.captureSettled().save(frameName(directory, "step", written++));
    }
    std::printf("steps: %d frames\n", written);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool frames = argc >= 2 && std::string(argv[1]) == "--frames";
    if (argc < 3 || (frames && argc < 5)) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT.ppm MASK.ppm [keys...]\n"
                     "       %s --frames DIRECTORY MASK.ppm STEP...\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (!sharedDisplay().running()) {
        std::fprintf(stderr, "%s\n", sharedDisplay().error().c_str());
        return 1;
    }
    const int maskArgument = frames ? 3 : 2;
    RunningDemo demo(readFile(argv[maskArgument]));
    if (!demo.waitUntilShown()) {
        std::fprintf(stderr, "the demo showed no window\n");
        return 1;
    }
    if (frames) {
        return captureFrames(demo, argv[2], argv + 4, argc - 4);
    }
    std::string keys;
    for (int i = 3; i < argc; ++i) {
        keys += std::string(argv[i]) + " ";
    }
    if (!keys.empty()) {
        demo.window().keys(keys);
    }
    sleepSeconds(0.5);
    demo.captureSettled().save(argv[1]);
    return 0;
}
