// Checks a frame's GL calls as the page's panel shows them against the
// frame the trace tests expect, in the one text form both produce.
//
// Usage: frame_text_check [--spinning] [--alpha-off] [--threshold T] [--zoom Z] < SHOWN_TEXT
// Exits 0 when they agree, 1 with what differs first on standard output.
#include "expected_frame.h"

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    FrameState state;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--spinning") {
            state.spinning = true;
        } else if (option == "--alpha-off") {
            state.alphaTest = false;
        } else if (option == "--threshold" && i + 1 < argc) {
            state.threshold = std::strtod(argv[++i], nullptr);
        } else if (option == "--zoom" && i + 1 < argc) {
            state.zoom = std::strtod(argv[++i], nullptr);
        } else {
            std::cerr << "usage: " << argv[0]
                      << " [--spinning] [--alpha-off] [--threshold T] [--zoom Z] < SHOWN_TEXT\n";
            return 2;
        }
    }
    const std::string shown{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    const std::string difference = frameTextDifference(textLines(shown), expectedFrameText(state));
    if (!difference.empty()) {
        std::cout << difference << "\n";
        return 1;
    }
    return 0;
}
