#pragma once

#include "demo_process.h"

#include <string>
#include <sys/types.h>

// weston on its headless backend with XWayland, as GNOME and KDE run X
// programs on Wayland: its own runtime directory and socket, stopped when the
// object goes. X clients reach it on the display its XWayland listens on.
class WaylandCompositor {
public:
    enum class Start {
        ready, // weston runs and its XWayland listens on xDisplay()
        missing, // there is no weston to run
        stopped, // weston stopped before it was ready: it cannot run here
        noXDisplay, // weston runs but named no X display in time
    };

    WaylandCompositor();
    ~WaylandCompositor();
    WaylandCompositor(const WaylandCompositor&) = delete;
    WaylandCompositor& operator=(const WaylandCompositor&) = delete;

    Start start() const { return start_; }
    // ":N", or empty when there is none.
    const std::string& xDisplay() const { return xDisplay_; }
    // Why the start did not come to ready, with weston's last words.
    const std::string& error() const { return error_; }

private:
    std::string findXDisplay() const;
    std::string lastLogLines() const;

    TempDir runtimeDir_; // mode 0700, as weston wants its runtime directory
    pid_t pid_ = -1;
    Start start_ = Start::missing;
    std::string xDisplay_;
    std::string error_;
};
