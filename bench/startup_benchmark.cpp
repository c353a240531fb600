// Start-up time, from process start to the first presented frame, and peak
// resident memory, of the demo against a minimal program that opens the same
// window and presents one cleared frame, and of the demo on a large mask
// against the same on a 4 x 4 one. Each figure is the median of several runs.
//
// Usage: startup_benchmark DEMO MINIMAL
#include "virtual_display.h"
#include "x_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The windows of both programs are found by this one title.
const char* const title = WINDOW_TITLE;
// The count is odd, so the median is one measured run: the fifth of nine after sorting.
constexpr int runs = 9;

// Returning 0 instead of letting Xlib's default handler run, which exits, means an X error does
// not end the benchmark. Such an error can come from reading a window that has just gone.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// A pixel of the background turns light grey with the first presented frame.
bool framePresented(Display* display, Window window)
{
    // A null image counts as not yet presented, and polling goes on.
    XImage* image = XGetImage(display, window, 20, 20, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        return false;
    }
    // Any non-zero pixel counts as presented, so the check relies on the window reading 0 before
    // the first frame.
    const bool grey = XGetPixel(image, 0, 0) != 0;
    XDestroyImage(image);
    return grey;
}

struct Result {
    // -1 marks a figure that was not measured: the time stays -1 when no frame is seen within ten
    // seconds.
    double seconds = -1;
    long peakKiB = -1;
};

Result measure(const std::string& display, const std::string& program, const std::string& workDir)
{
    Display* x = XOpenDisplay(display.c_str());
    // The time is taken before fork, so it includes starting the process and loading the program.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // 126 and 127 tell a failed chdir from a failed exec. The demo reads alpha.ppm from the
        // directory it starts in.
        if (chdir(workDir.c_str()) != 0) {
            _exit(126);
        }
        setenv("DISPLAY", display.c_str(), 1);
        // The child's console lines go to /dev/null so they do not mix with the benchmark's
        // report.
        const int none = open("/dev/null", O_WRONLY);
        dup2(none, 1);
        dup2(none, 2);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Result result;
    Window window = 0;
    const auto limit = start + std::chrono::seconds(10);
    // Polls every 200 microseconds until the window is viewable and drawn, or until ten seconds
    // have passed since start.
    while (std::chrono::steady_clock::now() < limit) {
        window = findViewableWindow(x, title);
        if (window && framePresented(x, window)) {
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // ESC ends the demo; the minimal program ends on any key.
    const std::string escape = "DISPLAY=" + display + " xdotool key --window " + std::to_string(window) + " Escape";
    // The status of xdotool is ignored: a child that does not end is killed below.
    std::system(escape.c_str());
    int status = 0;
    rusage usage{};
    bool ended = false;
    // Makes up to 500 checks 10 ms apart, about five seconds, before SIGKILL. Either way wait4
    // reaps the child and fills usage for that child alone.
    for (int i = 0; i < 500 && !ended; ++i) {
        ended = wait4(pid, &status, WNOHANG, &usage) == pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
    }
    // On Linux ru_maxrss is in KiB: it is the peak resident size of that one child.
    result.peakKiB = usage.ru_maxrss;
    XCloseDisplay(x);
    return result;
}

Result median(const std::string& display, const std::string& program, const std::string& workDir)
{
    std::vector<double> seconds;
    std::vector<long> peaks;
    for (int i = 0; i < runs; ++i) {
        const Result r = measure(display, program, workDir);
        std::fprintf(stderr, "%s in %s: %.1f ms, %ld KiB\n", program.c_str(), workDir.c_str(), r.seconds * 1e3,
                     r.peakKiB);
        seconds.push_back(r.seconds);
        peaks.push_back(r.peakKiB);
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(peaks.begin(), peaks.end());
    // Times and peaks are sorted apart, so the two medians may come from different runs. Runs that
    // timed out sort their -1 first.
    return {seconds[runs / 2], peaks[runs / 2]};
}

std::string maskDir(const std::string& name, int side)
{
    // Writes a binary greyscale PGM named alpha.ppm with every pixel set to 200. A side of 4096
    // gives 16 MiB of pixels after the header.
    const std::string dir = "/tmp/alpha_test_demo_startup_" + name;
    std::system(("mkdir -p " + dir).c_str());
    std::FILE* out = std::fopen((dir + "/alpha.ppm").c_str(), "wb");
    std::fprintf(out, "P5\n%d %d\n255\n", side, side);
    std::vector<unsigned char> row(side, 200);
    for (int y = 0; y < side; ++y) {
        std::fwrite(row.data(), 1, row.size(), out);
    }
    std::fclose(out);
    return dir;
}

} // namespace

int main(int argc, char** argv)
{
    // Three paths are needed: the demo, the minimal program and the directory that holds the
    // sample mask.
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DEMO MINIMAL SAMPLE_DIR\n", argv[0]);
        return 2;
    }
    // The programs start in the mask's directory: their paths must be absolute.
    auto absolute = [](const char* path) {
        // A path that realpath cannot resolve is kept as given.
        char* resolved = realpath(path, nullptr);
        const std::string result = resolved ? resolved : path;
        std::free(resolved);
        return result;
    };
    const std::string demo = absolute(argv[1]), minimal = absolute(argv[2]), sampleDir = absolute(argv[3]);
    VirtualDisplay display;
    if (!display.running()) {
        std::fprintf(stderr, "%s\n", display.error().c_str());
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const std::string small = maskDir("small", 4), large = maskDir("large", 4096);

    const Result minimalRun = median(display.name(), minimal, sampleDir);
    const Result sampleRun = median(display.name(), demo, sampleDir);
    const Result smallRun = median(display.name(), demo, small);
    const Result largeRun = median(display.name(), demo, large);

    std::printf("start-up to first frame, median of %d runs:\n", runs);
    std::printf("  minimal window           %7.1f ms\n", minimalRun.seconds * 1e3);
    std::printf("  demo, sample mask        %7.1f ms\n", sampleRun.seconds * 1e3);
    std::printf("  demo, 4 x 4 mask         %7.1f ms\n", smallRun.seconds * 1e3);
    std::printf("  demo, 4096 x 4096 mask   %7.1f ms\n", largeRun.seconds * 1e3);
    std::printf("ratio start-up demo (sample mask) against minimal window: %.3f (goal <= 1.3)\n",
                sampleRun.seconds / minimalRun.seconds);
    std::printf("ratio start-up 4096 x 4096 mask against 4 x 4 mask: %.3f (goal <= 2.0)\n",
                largeRun.seconds / smallRun.seconds);
    std::printf("peak resident memory: 4 x 4 mask %ld KiB, 4096 x 4096 mask %ld KiB\n", smallRun.peakKiB,
                largeRun.peakKiB);
    // Converts KiB back to bytes and compares them with one byte per pixel of the 4096 x 4096
    // mask: a growth of 32 MiB gives 2.0.
    const double growth = (largeRun.peakKiB - smallRun.peakKiB) * 1024.0;
    std::printf("ratio memory growth against the image size (16 MiB): %.3f (goal about <= 2)\n",
                growth / (4096.0 * 4096.0));
    return 0;
}
