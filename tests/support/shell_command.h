#pragma once

#include <string>

struct CommandResult {
    int status = -1; // the exit status, or -1 when the command did not end normally
    std::string output;
};

// Runs a command line under /bin/sh and collects what it writes to standard
// output; add 2>&1 to the command to collect standard error as well.
CommandResult runShell(const std::string& command);

// text in single quotes, for a command line.
std::string shellQuoted(const std::string& text);
