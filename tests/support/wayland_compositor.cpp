#include "wayland_compositor.h"

#include "demo_process.h"
#include "shell_command.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <regex>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* xSocketDir = "/tmp/.X11-unix";

// weston 10 names its headless backend and its CPU renderer as
// headless-backend.so and --use-pixman; later ones (Debian 13's weston 14)
// name them headless and --renderer=pixman, the old names kept as deprecated
// aliases. Its help says which names this one has.
std::vector<std::string> westonArguments(const std::string& socket, const std::string& log)
{
    const std::string help = runShell("weston --help 2>&1").output;
    const bool moduleNames = help.find("headless-backend.so") != std::string::npos;
    const bool rendererOption = help.find("--renderer=") != std::string::npos;
    return {"weston",
            moduleNames ? "--backend=headless-backend.so" : "--backend=headless",
            rendererOption ? "--renderer=pixman" : "--use-pixman",
            "--xwayland",
            "--no-config",
            "--idle-time=0",
            "--socket=" + socket,
            "--log=" + log};
}

// The caller's environment for a compositor of its own: no display of
// another one, the runtime directory given.
std::vector<std::string> westonEnvironment(const std::string& runtimeDir)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string e = *entry;
        const std::string name = e.substr(0, e.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "WAYLAND_SOCKET" && name != "XDG_RUNTIME_DIR") {
            result.push_back(e);
        }
    }
    result.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
    return result;
}

std::string lastLines(const std::string& text, std::size_t count)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::string last;
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
        last += lines[i] + "\n";
    }
    return last;
}

} // namespace

WaylandCompositor::WaylandCompositor()
{
    // An X server makes the directory of the X sockets when it is missing;
    // weston binds XWayland's sockets there but does not.
    if (mkdir(xSocketDir, 01777) == 0) {
        chmod(xSocketDir, 01777);
    }
    std::vector<std::string> arguments =
        westonArguments("alpha-test-wayland-" + std::to_string(getpid()), runtimeDir_.file("weston.log"));
    std::vector<std::string> environment = westonEnvironment(runtimeDir_.path());
    std::vector<char*> argv = nullTerminatedPointers(arguments);
    std::vector<char*> envp = nullTerminatedPointers(environment);
    const std::string outPath = runtimeDir_.file("weston.out");

    pid_ = fork();
    if (pid_ == 0) {
        // weston must not outlive the tests; its own and its XWayland's
        // messages go to a file.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int none = open("/dev/null", O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(none, 0);
        dup2(out, 1);
        dup2(out, 2);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid_ < 0) {
        error_ = std::string("fork failed: ") + std::strerror(errno);
        return;
    }
    int status = 0;
    const bool settled = waitUntil(
        [&] {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return true;
            }
            xDisplay_ = findXDisplay();
            return !xDisplay_.empty();
        },
        20.0, 0.05);
    if (!xDisplay_.empty()) {
        start_ = Start::ready;
    } else if (!settled) {
        start_ = Start::noXDisplay;
        error_ = "weston runs but named no XWayland display within 20 s:\n" + lastLogLines();
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        start_ = Start::missing;
        error_ = "weston could not be run (are the weston and xwayland packages installed?)";
    } else {
        start_ = Start::stopped;
        error_ = "weston stopped at its start (status " +
                 std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) + "):\n" +
                 lastLogLines();
    }
}

WaylandCompositor::~WaylandCompositor()
{
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGTERM);
    if (!waitUntil([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, 5.0)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string WaylandCompositor::findXDisplay() const
{
    // weston listens for X clients itself and starts XWayland for the first.
    std::smatch match;
    const std::string log = readFile(runtimeDir_.file("weston.log"));
    static const std::regex announced("xserver listening on display (:[0-9]+)");
    return std::regex_search(log, match, announced) ? match[1].str() : std::string();
}

std::string WaylandCompositor::lastLogLines() const
{
    return lastLines(readFile(runtimeDir_.file("weston.log")), 12) +
           lastLines(readFile(runtimeDir_.file("weston.out")), 6);
}
