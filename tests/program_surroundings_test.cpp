// The real program in surroundings that are not kind to it: console streams
// that can no longer be written, and a mask path that names a directory.
#include "mask_files.h"
#include "program_test.h"
#include "scene_projection.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ProgramSurroundings = ProgramTest;

enum class Stream { file, brokenPipe, fullDevice, closed };

// A descriptor for the program's stream that every write fails on: the write
// end of a pipe whose read end is closed already (EPIPE, and SIGPIPE unless
// ignored), or /dev/full (ENOSPC). Owned until the test ends.
class FailingStream {
public:
    explicit FailingStream(Stream kind)
    {
        if (kind == Stream::brokenPipe) {
            int ends[2];
            if (pipe2(ends, O_CLOEXEC) != 0) {
                ADD_FAILURE() << "pipe2 failed";
                return;
            }
            close(ends[0]);
            fd_ = ends[1];
        } else if (kind == Stream::fullDevice) {
            fd_ = open("/dev/full", O_WRONLY | O_CLOEXEC);
            if (fd_ < 0) {
                ADD_FAILURE() << "cannot open /dev/full";
            }
        }
        choice_ = kind == Stream::file ? DemoStreams::inFile : kind == Stream::closed ? DemoStreams::closed : fd_;
    }
    ~FailingStream()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FailingStream(const FailingStream&) = delete;
    FailingStream& operator=(const FailingStream&) = delete;
    int choice() const { return choice_; }

private:
    int fd_ = -1;
    int choice_ = DemoStreams::inFile;
};

TEST_F(ProgramSurroundings, UnwritableConsoleStreamsLoseTheirLinesAndNothingElse)
{
    const std::string blank = uniformMask(4, 4, 0);
    // A colour file: one format error line, the pixels read all the same.
    const std::string colour = "P6\n4 4\n255\n" + std::string(48, '\0');
    const struct {
        const char* name;
        Stream out;
        Stream err;
        std::string mask;
    } table[] = {
        {"output to a pipe whose reader has gone", Stream::brokenPipe, Stream::file, blank},
        {"output to a full device", Stream::fullDevice, Stream::file, blank},
        {"output closed", Stream::closed, Stream::file, blank},
        {"errors to a pipe whose reader has gone", Stream::file, Stream::brokenPipe, colour},
        {"errors closed", Stream::file, Stream::closed, colour},
    };
    const SceneView view;
    const WindowPixel centre = projectDiscPoint(view, 0.0, 0.0);
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        FailingStream out(row.out), err(row.err);
        RunningDemo demo(row.mask, {}, DemoStreams{out.choice(), err.choice()});
        ASSERT_TRUE(demo.waitUntilShown());
        // Threshold lines are written and lost; then the alpha test goes off,
        // and the whole disc must appear over the blank mask.
        demo.window().keys("x y");
        demo.window().keys("a");
        const Screenshot shot = demo.captureWhen([&](const Screenshot& s) {
            return near(s.at(centre.column, centre.row), {255, 255, 255}, 3);
        });
        EXPECT_TRUE(near(shot.at(centre.column, centre.row), {255, 255, 255}, 3)) << "the disc is not drawn";
        demo.window().keys("Escape");
        int status = -1;
        ASSERT_TRUE(demo.process().waitForExit(10, status));
        EXPECT_EQ(status, 0);
        if (row.out == Stream::file) {
            EXPECT_EQ(thresholdLines(demo.process().standardOutput()),
                      (std::vector<std::string>{"Schwellwert: 0.525", "Schwellwert: 0.5"}));
        }
        if (row.err == Stream::file) {
            EXPECT_EQ(demo.process().standardError(), "");
        }
    }
}

TEST_F(ProgramSurroundings, ADirectoryAsTheMaskIsNoImage)
{
    const struct {
        const char* name;
        const char* target; // what alpha.ppm links to, or null for a directory of that name
    } table[] = {
        {"a directory", nullptr},
        {"a link to a directory", "masks"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        if (row.target) {
            ASSERT_EQ(mkdir(dir.file(row.target).c_str(), 0755), 0);
            ASSERT_EQ(symlink(row.target, dir.file("alpha.ppm").c_str()), 0);
        } else {
            ASSERT_EQ(mkdir(dir.file("alpha.ppm").c_str(), 0755), 0);
        }
        DemoProcess process(sharedDisplay().name(), dir.path());
        int status = 0;
        ASSERT_TRUE(process.waitForExit(20, status));
        EXPECT_EQ(status, 255);
        EXPECT_EQ(process.standardError(), "no ppm image\n");
        EXPECT_EQ(process.standardOutput().find("Reading image"), std::string::npos) << "no progress line";
    }
}

TEST_F(ProgramSurroundings, ALinkToAMaskFileReadsAsTheFile)
{
    TempDir dir;
    dir.write("mask.pgm", uniformMask(4, 4, 255));
    ASSERT_EQ(symlink("mask.pgm", dir.file("alpha.ppm").c_str()), 0);
    DemoProcess process(sharedDisplay().name(), dir.path());
    XWindow window(sharedDisplay().name(), demoTitle, 20);
    ASSERT_TRUE(window.found());
    const WindowPixel centre = projectDiscPoint(SceneView{}, 0.0, 0.0);
    ASSERT_TRUE(waitUntil(
        [&] {
            return near(window.capture().at(centre.column, centre.row), {255, 255, 255}, 3);
        },
        10))
        << "the disc is not drawn over a mask of 255";
    EXPECT_NE(process.standardOutput().find("Reading image from file \"alpha.ppm\" \n"), std::string::npos);
    EXPECT_EQ(process.standardError(), "");
}

} // namespace
