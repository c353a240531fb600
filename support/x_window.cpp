/*
 * Finds a window on an X display by its title, then captures, resizes and closes it for tests.
 * XWindow opens its own connection, polls until a viewable window with the title appears, and
 * moves it to the screen's origin. size, capture, resize and close all act on that window id, so
 * they are meant for an object whose constructor found one. Screenshot holds RGB pixels row by
 * row, compares them exactly and writes them out as a binary PPM.
 */
#include "x_window.h"

#include "waiting.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

Display* asDisplay(void* d) { return static_cast<Display*>(d); }

// Searches the window tree depth first: each child's own name is checked before its children are
// searched, and the first match in that order wins. The result is 0 when nothing matches or the
// tree query fails.
Window findByTitle(Display* display, Window parent, const std::string& title)
{
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
        return 0;
    }
    Window result = 0;
    for (unsigned int i = 0; i < count && !result; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name) {
                result = children[i];
            }
            XFree(name);
        }
        if (!result) {
            result = findByTitle(display, children[i], title);
        }
    }
    if (children) {
        XFree(children);
    }
    return result;
}

// Shifts the mask down to its lowest set bit and takes those bits of the pixel: for a red mask
// 0xff0000 and pixel 0x123456 the shift is 16 and the channel is 0x12. A mask of 0 gives 0.
int channel(unsigned long pixel, unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return static_cast<int>((pixel >> shift) & mask);
}

// A window that goes away mid-capture must fail the test, not abort it.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

unsigned long findViewableWindow(void* display, const std::string& title)
{
    Display* d = asDisplay(display);
    const Window window = findByTitle(d, DefaultRootWindow(d), title);
    XWindowAttributes attributes;
    // IsViewable also rules out a window that is mapped but sits under an unmapped parent.
    if (!window || !XGetWindowAttributes(d, window, &attributes) || attributes.map_state != IsViewable) {
        return 0;
    }
    return window;
}

bool Screenshot::operator==(const Screenshot& other) const
{
    if (width != other.width || height != other.height) {
        return false;
    }
    // With equal sizes the two pixel vectors are taken to be the same length; only colours are
    // compared.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Rgb a = pixels[i], b = other.pixels[i];
        if (a.red != b.red || a.green != b.green || a.blue != b.blue) {
            return false;
        }
    }
    return true;
}

void Screenshot::save(const std::string& path) const
{
    // A path that cannot be opened for writing writes nothing and reports nothing.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        return;
    }
    // Binary greyless RGB: the header, then three bytes per pixel in row order, each in 0 to 255.
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (const Rgb& p : pixels) {
        std::fputc(p.red, out);
        std::fputc(p.green, out);
        std::fputc(p.blue, out);
    }
    std::fclose(out);
}

XWindow::XWindow(const std::string& display, const std::string& title, double timeoutSeconds)
    : displayName_(display), display_(XOpenDisplay(display.c_str()))
{
    // With no connection the wait is skipped and no window is looked for.
    if (!display_) {
        return;
    }
    // On time-out window_ keeps the 0 from the last search.
    const bool shown = waitUntil(
        [&] {
            window_ = findViewableWindow(display_, title);
            return window_ != 0;
        },
        timeoutSeconds, 0.05);
    if (shown) {
        // With no window manager GLUT's window sits at (-1, -1), a pixel off
        // the screen, where the server keeps no pixels to capture.
        XSetErrorHandler(ignoreErrors);
        XMoveWindow(asDisplay(display_), window_, 0, 0);
        // XSync waits until the server has handled the move, and the short sleep leaves time for
        // the window to be drawn at its new place before a capture.
        XSync(asDisplay(display_), False);
        sleepSeconds(0.1);
    }
}

XWindow::~XWindow()
{
    if (display_) {
        XCloseDisplay(asDisplay(display_));
    }
}

void XWindow::size(int& width, int& height) const
{
    XWindowAttributes attributes;
    // Throwing, rather than giving 0 x 0, ends the test with a message naming the window.
    if (!XGetWindowAttributes(asDisplay(display_), window_, &attributes)) {
        throw std::runtime_error("the window " + std::to_string(window_) + " has gone: its size cannot be read");
    }
    width = attributes.width;
    height = attributes.height;
}

Screenshot XWindow::capture() const
{
    Screenshot shot;
    size(shot.width, shot.height);
    // A zero width gives an empty shot without asking the server for an image.
    if (shot.width == 0) {
        return shot;
    }
    // A null image, as for a window partly off the screen, gives a 0 x 0 shot with no pixels.
    XImage* image = XGetImage(asDisplay(display_), window_, 0, 0, shot.width, shot.height, AllPlanes, ZPixmap);
    if (!image) {
        shot.width = shot.height = 0;
        return shot;
    }
    shot.pixels.reserve(static_cast<std::size_t>(shot.width) * shot.height);
    for (int row = 0; row < shot.height; ++row) {
        for (int column = 0; column < shot.width; ++column) {
            // XGetPixel decodes each pixel whatever the image's depth and byte order, and the
            // masks then split it into channels.
            const unsigned long p = XGetPixel(image, column, row);
            shot.pixels.push_back(
                {channel(p, image->red_mask), channel(p, image->green_mask), channel(p, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return shot;
}

int XWindow::xdotool(const std::string& command) const
{
    // The command goes into a shell line as it stands, so callers pass arguments already fit for
    // the shell. Its error output is dropped, and the result is system's raw status.
    const std::string line = "DISPLAY=" + displayName_ + " xdotool " + command + " 2>/dev/null";
    return std::system(line.c_str());
}

void XWindow::resize(int width, int height) const
{
    xdotool("windowsize " + std::to_string(window_) + " " + std::to_string(width) + " " + std::to_string(height));
    // Wait until the server reports the new size.
    waitUntil(
        [&] {
            int w = 0, h = 0;
            size(w, h);
            return w == width && h == height;
        },
        2.0);
}

void XWindow::close() const
{
    Display* d = asDisplay(display_);
    // Builds the WM_DELETE_WINDOW message a window manager sends when a window is closed, so the
    // program sees an ordinary close; it goes straight to the window, so no window manager is
    // needed.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window_, False, NoEventMask, &event);
    // Returns only after the server has the event.
    XSync(d, False);
}
