/*
 * Starts the program under test with posix_spawn in a directory of its own, with DISPLAY set in
 * its environment and standard input from /dev/null, and reads its standard output and error back
 * from files there. Output is read afresh on each call, so waiting for text polls a file rather
 * than a pipe. DemoProcess's destructor kills and reaps any child that waitForExit has not reaped.
 * TempDir makes the working directory and removes it, with everything in it, when destroyed.
 */
#include "demo_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef DEMO_EXECUTABLE
#error "DEMO_EXECUTABLE must name the built program"
#endif

// A missing or unreadable file gives an empty string rather than an error, which is what
// standardOutput returns when the stream was sent elsewhere.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// error defaults to errno, so a caller relying on it must call fail right after the failing call;
// the posix_spawn functions return their error instead, and callers pass it.
[[noreturn]] void fail(const std::string& what, int error = errno)
{
    throw std::runtime_error(what + ": " + std::strerror(error));
}

// Splits on whitespace, so no word can hold a space; a null text, an unset variable, gives no
// words.
std::vector<std::string> words(const char* text)
{
    std::vector<std::string> result;
    std::istringstream in(text ? text : "");
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

// The caller's environment with DISPLAY set to display.
std::vector<std::string> environmentFor(const std::string& display)
{
    std::vector<std::string> result;
    // Every DISPLAY entry is dropped, duplicates included, before the one wanted is appended, so
    // the child sees exactly one.
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0) {
            result.emplace_back(*entry);
        }
    }
    result.push_back("DISPLAY=" + display);
    return result;
}

// Owns a posix_spawn file action list.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

    void check(int result, const std::string& what)
    {
        if (result != 0) {
            fail(what, result);
        }
    }
    void chdir(const std::string& dir)
    {
        check(posix_spawn_file_actions_addchdir_np(&actions_, dir.c_str()), "chdir " + dir);
    }
    void open(int fd, const std::string& path, int flags)
    {
        check(posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0644), "open " + path);
    }
    // Gives the child's descriptor fd what choice says: a descriptor of ours,
    // the file path, or nothing.
    void stream(int fd, int choice, const std::string& path)
    {
        // inFile and closed are negative, so any other choice is taken as a descriptor of ours and
        // duplicated onto the child's fd.
        if (choice == DemoStreams::closed) {
            check(posix_spawn_file_actions_addclose(&actions_, fd), "close");
        } else if (choice == DemoStreams::inFile) {
            open(fd, path, O_WRONLY | O_CREAT | O_TRUNC);
        } else {
            check(posix_spawn_file_actions_adddup2(&actions_, choice, fd), "dup2");
        }
    }

private:
    posix_spawn_file_actions_t actions_;
};

} // namespace

// The pointers point into strings, which must outlive the result and not be changed in size while
// it is in use.
std::vector<char*> nullTerminatedPointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

std::string demoExecutable()
{
    const char* chosen = std::getenv("ALPHA_TEST_DEMO_EXECUTABLE");
    // An empty variable counts as unset.
    return chosen && *chosen ? chosen : DEMO_EXECUTABLE;
}

std::vector<std::string> demoLauncher() { return words(std::getenv("ALPHA_TEST_DEMO_LAUNCHER")); }

DemoProcess::DemoProcess(const std::string& display, const std::string& workDir, const std::vector<std::string>& prefix,
                         const DemoStreams& streams)
    : outPath_(workDir + "/.stdout"), errPath_(workDir + "/.stderr")
{
    // Everything is prepared before the child exists: posix_spawn runs no code
    // of ours in it, and each step that fails there fails the spawn.
    std::vector<std::string> command = prefix;
    for (const std::string& word : demoLauncher()) {
        command.push_back(word);
    }
    command.push_back(demoExecutable());
    std::vector<std::string> environment = environmentFor(display);
    // argv and envp point into command and environment, which stay alive until posix_spawnp has
    // returned.
    std::vector<char*> argv = nullTerminatedPointers(command);
    std::vector<char*> envp = nullTerminatedPointers(environment);

    SpawnActions actions;
    actions.chdir(workDir);
    // Standard input is /dev/null, so any read by the program gets end of file at once.
    actions.open(0, "/dev/null", O_RDONLY);
    actions.stream(1, streams.out, outPath_);
    actions.stream(2, streams.err, errPath_);
    // posix_spawnp searches PATH for argv[0], so the first word of a prefix or launcher can be a
    // bare command name.
    const int result = posix_spawnp(&pid_, argv[0], actions.get(), nullptr, argv.data(), envp.data());
    if (result != 0) {
        pid_ = -1;
        fail("cannot start " + command.front(), result);
    }
}

DemoProcess::~DemoProcess()
{
    // SIGKILL ends the child however it behaves, and waitpid reaps it so no zombie remains after
    // the test.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

namespace {

// A Windows program's console streams end their lines with CR LF; the tests
// compare lines, so for a Windows executable each CR LF reads as LF. A CR
// anywhere else stays and shows in the comparison.
std::string consoleLines(std::string text)
{
    const std::string executable = demoExecutable();
    const std::string windowsSuffix = ".exe";
    if (executable.size() < windowsSuffix.size() ||
        executable.compare(executable.size() - windowsSuffix.size(), windowsSuffix.size(), windowsSuffix) != 0) {
        return text;
    }
    // After erase the LF sits at at, and ++at steps past it; "a\r\r\nb" becomes "a\r\nb", as only
    // the CR directly before the LF goes.
    std::string::size_type at = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos) {
        text.erase(at, 1);
        ++at;
    }
    return text;
}

} // namespace

std::string DemoProcess::standardOutput() const { return consoleLines(readFile(outPath_)); }
std::string DemoProcess::standardError() const { return consoleLines(readFile(errPath_)); }

bool DemoProcess::waitForOutput(const std::string& text, double seconds) const
{
    return waitUntil([&] { return standardOutput().find(text) != std::string::npos; }, seconds);
}

bool DemoProcess::waitForExit(double seconds, int& status)
{
    return waitUntil(
        [&] {
            int raw = 0;
            // waitpid with WNOHANG returns 0 while the child runs and -1 on error; only a return
            // of pid_ means it has ended. Clearing pid_ then makes exited() true and keeps the
            // destructor from killing.
            if (pid_ <= 0 || waitpid(pid_, &raw, WNOHANG) != pid_) {
                return false;
            }
            pid_ = -1;
            // A child killed by SIGKILL, signal 9, reports 137.
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return true;
        },
        seconds);
}

TempDir::TempDir()
{
    // mkdtemp replaces the XXXXXX in place, so the name has to be a writable array.
    char name[] = "/tmp/alpha_test_demo.XXXXXX";
    if (!mkdtemp(name)) {
        fail("cannot make a directory under /tmp");
    }
    path_ = name;
}

TempDir::~TempDir()
{
    if (!path_.empty()) {
        std::system(("rm -rf '" + path_ + "'").c_str());
    }
}

void TempDir::write(const std::string& name, const std::string& bytes) const
{
    // Overwrites any file of that name.
    std::ofstream out(file(name), std::ios::binary);
    out << bytes;
}
