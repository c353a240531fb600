/*
 * Starts an Xvfb server in a child process and learns its display number through a pipe. The child
 * execs Xvfb with -displayfd naming the pipe's write end. The parent reads that number a byte at a
 * time until a newline, end of file, or 15 seconds pass with nothing to read. If no number
 * arrives, name() stays empty and error() is set. The destructor terminates and reaps the child
 * only where fork gave one.
 */
#include "virtual_display.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

VirtualDisplay::VirtualDisplay()
{
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "pipe failed";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // The server must not outlive the tests, nor hold their output open.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int none = open("/dev/null", O_RDWR);
        dup2(none, 0);
        dup2(none, 1);
        dup2(none, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // Reached only when execlp fails, for instance with no Xvfb on the PATH.
        _exit(127);
    }
    // Closing the parent's copy of the write end lets read see end of file if Xvfb exits without
    // writing, instead of waiting out the full 15 seconds.
    close(fds[1]);
    // Xvfb writes the display number it chose once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 15000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}
