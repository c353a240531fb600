// Reads a mask file exactly as the program does at start-up and says what the
// program will make of it: the sizes, the console lines, and for each failed
// check what is wrong, where, and how to mend it; then how much of the mask
// the alpha test lets through at the start threshold and at each tenth.
//
// Usage: check_mask FILE
// Exit status: 0 when the program reads the file without an error line,
// 1 otherwise, 2 for a wrong call.
#include "mask_advice.h"
#include "mask_loading.h"
#include "threshold_share.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t headLength = 4096;

MaskFileFacts factsOf(const char* fileName)
{
    MaskFileFacts facts;
    std::ifstream in(fileName, std::ios::binary);
    facts.head.resize(headLength);
    in.read(facts.head.data(), headLength);
    facts.head.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
    in.seekg(0, std::ios::end);
    facts.size = static_cast<std::uint64_t>(in.tellg());
    return facts;
}

void printIndented(const std::string& lines)
{
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        std::cout << "  " << line << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FILE\n";
        return 2;
    }
    const char* fileName = argv[1];
    std::ostringstream out, errors;
    std::int32_t width = 0, height = 0;
    std::uint8_t* pixels = nullptr;
    MaskReadReport report;
    const bool opened = loadMaskFile(fileName, width, height, pixels, out, errors, &report);

    std::cout << "The program prints:\n";
    printIndented(out.str());
    printIndented(errors.str());
    if (!opened) {
        std::cout << fileName << ": cannot be opened for reading (no such file, no permission, or a directory); "
                  << "the program stops with status -1.\n";
        return 1;
    }
    MaskFileFacts facts = factsOf(fileName);
    facts.width = width;
    facts.height = height;
    facts.bufferMade = pixels != nullptr;
    std::vector<std::string> shareLines;
    if (pixels != nullptr && width > 0 && height > 0) {
        const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        shareLines = thresholdLines(ThresholdShare(pixels, count));
    }
    std::free(pixels);

    std::cout << "Sizes the program uses: " << width << " x " << height << '\n';
    const auto problems = explainFailedChecks(report, facts);
    for (const std::string& line : problems) {
        std::cout << line << '\n';
    }
    for (const std::string& line : sizeNotes(width, height)) {
        std::cout << line << '\n';
    }
    for (const std::string& line : shareLines) {
        std::cout << line << '\n';
    }
    if (problems.empty()) {
        std::cout << fileName << ": the program reads this mask without an error line.\n";
        return 0;
    }
    std::cout << fileName << ": " << problems.size() << " \"ppm format error\" line"
              << (problems.size() == 1 ? "" : "s") << "; see above.\n";
    return 1;
}
