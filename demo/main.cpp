/*
 * Guards the console streams before anything is printed, shows the key help, then runs the demo in
 * a 512-pixel square window.
 */
#include "alpha_test_demo.h"
#include "console_guard.h"
#include "key_help.h"

#include <iostream>

namespace {

const char imageFileName[] = "alpha.ppm";
const char windowTitle[] = WINDOW_TITLE;
constexpr int windowSize = 512;

} // namespace

// Command-line arguments are ignored.
int main()
{
    guardConsoleStreams();
    AlphaTestDemo demo(imageFileName);
    printKeyHelp(std::cout);
    demo.run(windowTitle, true, windowSize, windowSize);
    return 0;
}
