#include "console_guard.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

void guardConsoleStreams()
{
    // Writing to a pipe whose reader has gone raises SIGPIPE, which would end
    // the program at its next console line; ignored, the write just fails.
    std::signal(SIGPIPE, SIG_IGN);

    // A standard descriptor that was closed would be handed to the next file
    // the program opens (the X connection, the mask), and console lines would
    // be written into it. /dev/null takes its place: the lines are lost.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            // open returns the lowest free descriptor: this one.
            open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
}
