#pragma once

#include "waiting.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// The program under test: the built demo, or the executable that
// ALPHA_TEST_DEMO_EXECUTABLE names (a sanitizer or a Windows build, say).
std::string demoExecutable();
// Words that run in front of the program for every test, from
// ALPHA_TEST_DEMO_LAUNCHER ("wine", say); none when it is unset.
std::vector<std::string> demoLauncher();

// Where the program's standard output and error go: a descriptor to hand on,
// inFile for a file in its directory, or closed.
struct DemoStreams {
    static constexpr int inFile = -1;
    static constexpr int closed = -2;
    int out = inFile;
    int err = inFile;
};

// The strings' characters as an argv or envp array for exec and
// posix_spawn: a pointer to each, then a null pointer.
std::vector<char*> nullTerminatedPointers(std::vector<std::string>& strings);

// The program, started in a directory of its own on a given display, its
// standard output and standard error kept in files unless streams says
// otherwise. A start that fails throws, so the test fails saying why.
class DemoProcess {
public:
    // prefix runs in front of the launcher and the program, e.g.
    // {"apitrace", "trace", ...}.
    DemoProcess(const std::string& display, const std::string& workDir, const std::vector<std::string>& prefix = {},
                const DemoStreams& streams = {});
    ~DemoProcess();
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    std::string standardOutput() const;
    std::string standardError() const;
    // Waits until standard output holds text; false on time-out.
    bool waitForOutput(const std::string& text, double seconds) const;
    // Waits for the process to end; false on time-out. status is the exit
    // status, or 128 + signal number.
    bool waitForExit(double seconds, int& status);
    bool exited() const { return pid_ <= 0; }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string outPath_;
    std::string errPath_;
};

// A fresh directory under /tmp, removed by the destructor; throws when none
// can be made.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

std::string readFile(const std::string& path);
