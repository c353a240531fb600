/*
 * Tests GlutApplication against a fake GLUT that records each call's name and the callbacks
 * registered, so a test can fire those callbacks itself and read back what reached the
 * application. RecordingApplication turns every operation into a string in `events`, and
 * MinimalApplication overrides only display and reshape, leaving the base's input operations in
 * place. Two pieces of state cross test boundaries: the fake's state, which SetUp clears, and the
 * global `activeApplication`, which each constructor sets and each destructor clears. The
 * trampolines that run registers dispatch through that pointer, not through the object that called
 * run.
 */
#include "fake_glut.h"
#include "glut_application.h"

#include "gl_platform.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records what reaches each operation, in order.
class RecordingApplication : public GlutApplication {
public:
    // Each override appends one string holding the operation and its arguments, so a whole
    // sequence is checked with a single vector comparison.
    std::vector<std::string> events;

    void init() override { events.push_back("init"); }
    void display() override { events.push_back("display"); }
    void reshape(int w, int h) override { events.push_back("reshape " + std::to_string(w) + " " + std::to_string(h)); }
    void mouse(bool notLeft, int x, int y) override
    {
        events.push_back(std::string("mouse ") + (notLeft ? "other " : "left ") + std::to_string(x) + " " +
                         std::to_string(y));
    }
    void motion(int x, int y) override { events.push_back("motion " + std::to_string(x) + " " + std::to_string(y)); }
    void keyboard(unsigned char key) override { events.push_back("keyboard " + std::to_string(key)); }
    void idle() override { events.push_back("idle"); }
};

// Keeps the base's empty input operations.
class MinimalApplication : public GlutApplication {
public:
    // Counts display calls, so a test can tell whether input events led to a redraw.
    int displays = 0;
    void display() override { ++displays; }
    void reshape(int, int) override {}
};

class GlutApplicationTest : public ::testing::Test {
protected:
    // Clears the calls, answers and callbacks a previous test left in the fake.
    void SetUp() override { fake_glut::reset(); }
    fake_glut::State& glut() { return fake_glut::state(); }
};

// What run hands GLUT, in order, for a double- and a single-buffered window.
TEST_F(GlutApplicationTest, RunOpensTheWindowRegistersAndCallsInitBeforeTheLoop)
{
    const struct {
        bool doubleBuffer;
        unsigned displayMode;
    } modes[] = {{true, GLUT_RGB | GLUT_DOUBLE}, {false, GLUT_RGB | GLUT_SINGLE}};
    for (const auto& mode : modes) {
        fake_glut::reset();
        RecordingApplication app;
        // Replacing the loop lets run return instead of blocking, and the position of "loop" in
        // events shows that init ran before it.
        glut().mainLoop = [&] { app.events.push_back("loop"); };
        app.run("Title, 1", mode.doubleBuffer, 512, 300);

        // GLUT is initialised once per process, ahead of everything else, with
        // the program's name for its messages, not the window's title.
        EXPECT_EQ(fake_glut::initCalls(), 1);
        EXPECT_EQ(fake_glut::programName(), PROGRAM_NAME);
        // glutInit is checked through initCalls, so it is dropped from the front if it was
        // recorded, leaving the remaining sequence to compare.
        if (!glut().calls.empty() && glut().calls.front() == "glutInit") {
            glut().calls.erase(glut().calls.begin());
        }
        const std::vector<std::string> expected{"glutInitDisplayMode", "glutInitWindowSize", "glutCreateWindow",
                                                "glutDisplayFunc",     "glutReshapeFunc",    "glutMouseFunc",
                                                "glutMotionFunc",      "glutKeyboardFunc",   "glutIdleFunc",
                                                "glutShowWindow",      "glutMainLoop"};
        EXPECT_EQ(glut().calls, expected);
        // The streamed flag names the row that failed.
        EXPECT_EQ(glut().displayMode, mode.displayMode) << mode.doubleBuffer;
        EXPECT_EQ(glut().windowWidth, 512);
        EXPECT_EQ(glut().windowHeight, 300);
        EXPECT_EQ(glut().title, "Title, 1");
        EXPECT_EQ(app.events, (std::vector<std::string>{"init", "loop"}));
    }
}

#ifdef glutCreateWindow
// Where GLUT's header has the exit-hook form, GLUT must end the process through
// the same exit as the program, so that its exit status and handlers hold.
TEST_F(GlutApplicationTest, WindowCreationHandsGlutTheProgramsOwnExit)
{
    MinimalApplication app;
    app.run("t", true, 10, 10);
    EXPECT_TRUE(glut().exitRoutine == &std::exit);
}
#endif

TEST_F(GlutApplicationTest, InitRunsOnceBeforeAnyReshapeOrDisplay)
{
    RecordingApplication app;
    glut().mainLoop = [&] {
        // Delivers events from inside the loop, as GLUT would, to show init comes first.
        glut().reshape(512, 512);
        glut().display();
        glut().idle();
    };
    app.run("t", true, 512, 512);
    EXPECT_EQ(app.events, (std::vector<std::string>{"init", "reshape 512 512", "display", "idle"}));
}

TEST_F(GlutApplicationTest, TrampolinesForwardEveryEventToTheActiveObject)
{
    RecordingApplication app;
    app.run("t", true, 512, 512);

    glut().reshape(800, 400);
    // The key's x and y are not forwarded; key 255 arrives as 255 because it is passed as an
    // unsigned char.
    glut().keyboard('x', 17, 33);
    glut().keyboard(255, 0, 0);
    glut().display();
    glut().idle();
    EXPECT_EQ(app.events,
              (std::vector<std::string>{"init", "reshape 800 400", "keyboard 120", "keyboard 255", "display", "idle"}));
}

TEST_F(GlutApplicationTest, MousePressesArriveWithAFlagAndFlippedY)
{
    RecordingApplication app;
    app.run("t", true, 512, 512);
    app.events.clear();

    // Releases of any button reach nothing, and the height is not even asked for.
    glut().mouse(GLUT_LEFT_BUTTON, GLUT_UP, 5, 5);
    glut().mouse(GLUT_RIGHT_BUTTON, GLUT_UP, 5, 5);
    EXPECT_TRUE(app.events.empty());
    EXPECT_EQ(glut().heightQueries, 0) << "a release asks GLUT nothing";

    // With the 512-high window, y arrives as height minus y: 0 becomes 512, 511 becomes 1, and 100
    // becomes 412. Only the left button is "left", so the unnamed button 5 counts as other.
    glut().mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 7, 0);
    glut().mouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 7, 511);
    glut().mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 100);
    glut().mouse(5, GLUT_DOWN, 1, 1);
    EXPECT_EQ(app.events, (std::vector<std::string>{"mouse left 7 512", "mouse other 7 1", "mouse other 0 412",
                                                    "mouse other 1 511"}));
}

TEST_F(GlutApplicationTest, TheHeightIsAskedAtEveryEvent)
{
    RecordingApplication app;
    app.run("t", true, 512, 512);
    app.events.clear();

    // The first motion uses the fake's default height of 512 (0 gives 512). With an answer of 300,
    // y 0 gives 300, -10 gives 310 and 310 gives -10, with no clamping. One query is made per
    // event, four in all.
    glut().motion(3, 0);
    glut().windowHeightAnswer = 300;
    glut().mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 3, 0);
    glut().motion(4, -10);
    glut().motion(4, 310);
    EXPECT_EQ(app.events,
              (std::vector<std::string>{"motion 3 512", "mouse left 3 300", "motion 4 310", "motion 4 -10"}));
    EXPECT_EQ(glut().heightQueries, 4);
}

TEST_F(GlutApplicationTest, BaseInputOperationsDoNothing)
{
    MinimalApplication app;
    app.run("t", true, 512, 512);
    glut().mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 1, 1);
    glut().motion(1, 1);
    glut().keyboard('a', 0, 0);
    glut().idle();
    // No input event triggers a redraw through the base operations.
    EXPECT_EQ(app.displays, 0);
}

TEST_F(GlutApplicationTest, SwapBuffersSwapsAndNothingElse)
{
    MinimalApplication app;
    // This works without run, since swapping needs no window setup in the class.
    app.swapBuffers();
    EXPECT_EQ(glut().calls, (std::vector<std::string>{"glutSwapBuffers"}));
}

TEST_F(GlutApplicationTest, TheLastConstructedObjectWinsAndDestructionClearsThePointer)
{
    // Null here shows that objects from earlier tests were destroyed.
    EXPECT_EQ(activeApplication, nullptr);
    auto first = std::make_unique<RecordingApplication>();
    EXPECT_EQ(activeApplication, first.get());
    first->run("t", true, 512, 512);

    auto second = std::make_unique<RecordingApplication>();
    EXPECT_EQ(activeApplication, second.get());
    // Only first called run, yet the event reaches second: the registered trampolines follow
    // activeApplication.
    glut().keyboard('x', 0, 0);
    EXPECT_EQ(second->events, (std::vector<std::string>{"keyboard 120"}));
    EXPECT_EQ(first->events, (std::vector<std::string>{"init"}));

    // Destroying the older object clears the pointer all the same.
    first.reset();
    EXPECT_EQ(activeApplication, nullptr);
    glut().keyboard('x', 0, 0);
    glut().mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 1, 1);
    glut().motion(1, 1);
    glut().display();
    glut().reshape(1, 1);
    glut().idle();
    EXPECT_EQ(second->events.size(), 1u) << "with no active object the events are ignored";
    second.reset();
    EXPECT_EQ(activeApplication, nullptr);
}

} // namespace
