/*
 * Runs the program with its mask written as alpha.ppm in its working directory, then finds its
 * window and captures it. Captures poll: captureWhen until its test passes, captureSettled until
 * two captures 0.05 s apart match. Key presses are matched to the program's work by counting lines
 * of its standard output. waitUntilShown must run first, as it makes the window that every capture
 * and key uses.
 */
#include "running_demo.h"

#include <algorithm>
#include <sstream>

std::vector<std::string> thresholdLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // rfind from position 0 matches only at the start, so this keeps lines that begin with the
        // prefix.
        if (line.rfind("Schwellwert: ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

const VirtualDisplay& sharedDisplay()
{
    // One display is made on first use and shared by every caller.
    static VirtualDisplay display;
    return display;
}

RunningDemo::RunningDemo(const std::optional<std::string>& mask, const std::vector<std::string>& prefix,
                         const DemoStreams& streams, const std::string& display)
    : display_(display)
{
    if (mask) {
        dir_.write("alpha.ppm", *mask);
    }
    process_ = std::make_unique<DemoProcess>(display_, dir_.path(), prefix, streams);
}

bool RunningDemo::waitUntilShown(double seconds)
{
    window_ = std::make_unique<XWindow>(display_, demoTitle, seconds);
    if (!window_->found()) {
        return false;
    }
    const Screenshot shot = captureWhen(
        [](const Screenshot& s) {
            // A window counts as shown once a capture has pixels and any of them has some red.
            return s.width > 0 && std::any_of(s.pixels.begin(), s.pixels.end(), [](Rgb p) { return p.red > 0; });
        },
        seconds);
    return shot.width > 0;
}

Screenshot RunningDemo::captureWhen(const std::function<bool(const Screenshot&)>& accept, double seconds)
{
    Screenshot shot;
    waitUntil(
        [&] {
            shot = window_->capture();
            return accept(shot);
        },
        seconds, 0.05);
    return shot;
}

Screenshot RunningDemo::captureSettled()
{
    Screenshot previous = window_->capture();
    // At most 50 tries, about 2.5 seconds; a picture that never settles gives the last capture.
    for (int i = 0; i < 50; ++i) {
        sleepSeconds(0.05);
        Screenshot shot = window_->capture();
        if (shot == previous) {
            return shot;
        }
        previous = std::move(shot);
    }
    return previous;
}

int RunningDemo::outputLineCount() const
{
    const std::string out = process_->standardOutput();
    return static_cast<int>(std::count(out.begin(), out.end(), '\n'));
}

bool RunningDemo::pressAndWaitForLines(const std::string& keysyms, int lines, double seconds)
{
    const int before = outputLineCount();
    window_->keys(keysyms);
    // Counts newlines, so the program must print at least lines lines for the keys pressed.
    return waitUntil([&] { return outputLineCount() >= before + lines; }, seconds);
}
