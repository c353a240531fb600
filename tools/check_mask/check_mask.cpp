// Reads a mask file exactly as the program does at start-up and says what the
// program will make of it: the sizes, the console lines, and for each failed
// check what is wrong, where, and how to mend it; then how much of the mask
// the alpha test lets through at the start threshold and at each tenth.
//
// Usage: check_mask FILE
// Exit status: 0 when the program reads the file without an error line,
// 1 otherwise, 2 for a wrong call.
//
// MAKE_MASK_COMMAND and MASK_PAGE, set by the build, name the ways to make a
// mask that are there where this build of check_mask is installed; a page
// without a folder lies beside the program. LOCALE_DIR holds its catalogues.
#include "mask_advice.h"
#include "mask_loading.h"
#include "threshold_share.h"
#include "translation.h"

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

// After startTranslation: the page's words are the user's language.
MaskMakers installedMakers()
{
    const std::string page = MASK_PAGE;
    if (page.empty()) {
        return {MAKE_MASK_COMMAND, ""};
    }
    if (page.find_first_of("/\\") == std::string::npos) {
        // TRANSLATORS: stands where %1 or %2 of "remake the mask with %1 or %2" does.
        return {MAKE_MASK_COMMAND, fill(_("the page %1 beside this program"), {page})};
    }
    // TRANSLATORS: stands where %1 or %2 of "remake the mask with %1 or %2" does.
    return {MAKE_MASK_COMMAND, fill(_("the page %1"), {page})};
}

// The name the program was started by, without its folder.
std::string programName(const char* argv0)
{
    const std::string path = argv0 != nullptr ? argv0 : "check_mask";
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool asksForHelp(const std::string& argument)
{
#ifdef _WIN32
    if (argument == "/?") {
        return true;
    }
#endif
    return argument == "--help" || argument == "-h";
}

void printUsage(std::ostream& out, const std::string& name)
{
    out << fill(_("usage: %1 FILE"), {name}) << '\n'
        << _("Says what alpha_test_demo makes of the mask FILE (its alpha.ppm): the lines it prints, what is wrong\n"
             "and how to mend it, and how much of the mask passes as the threshold moves. Exit status: 0 when the\n"
             "program reads FILE without an error line, 1 otherwise, 2 for a wrong call.\n");
}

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
    startTranslation(LOCALE_DIR);
    const MaskMakers makers = installedMakers();
    const std::string name = programName(argc > 0 ? argv[0] : nullptr);
    if (argc == 2 && asksForHelp(argv[1])) {
        printUsage(std::cout, name);
        return 0;
    }
    if (argc != 2) {
        printUsage(std::cerr, name);
        return 2;
    }
    const char* fileName = argv[1];
    std::ostringstream out, errors;
    std::int32_t width = 0, height = 0;
    std::uint8_t* pixels = nullptr;
    MaskReadReport report;
    const bool opened = loadMaskFile(fileName, width, height, pixels, out, errors, &report);

    std::cout << _("The program prints:") << '\n';
    printIndented(out.str());
    printIndented(errors.str());
    if (!opened) {
        std::cout << fileName << ": "
                  << _("cannot be opened for reading (no such file, no permission, or a directory); the program "
                       "stops with status -1.")
                  << '\n';
        return 1;
    }
    MaskFileFacts facts = factsOf(fileName);
    facts.width = width;
    facts.height = height;
    facts.bufferMade = pixels != nullptr;
    std::vector<std::string> shareLines;
    if (pixels != nullptr && width > 0 && height > 0) {
        const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        shareLines = thresholdLines(ThresholdShare(pixels, count), makers);
    }
    std::free(pixels);

    std::cout << fill(_("Sizes the program uses: %1 x %2"), {std::to_string(width), std::to_string(height)}) << '\n';
    const auto problems = explainFailedChecks(report, facts, makers);
    for (const std::string& line : problems) {
        std::cout << line << '\n';
    }
    for (const std::string& line : sizeNotes(width, height, makers)) {
        std::cout << line << '\n';
    }
    for (const std::string& line : shareLines) {
        std::cout << line << '\n';
    }
    if (problems.empty()) {
        std::cout << fileName << ": " << _("the program reads this mask without an error line.") << '\n';
        return 0;
    }
    std::cout << fileName << ": "
              << fill(translatePlural("%1 \"ppm format error\" line; see above.",
                                      "%1 \"ppm format error\" lines; see above.", problems.size()),
                      {std::to_string(problems.size())})
              << '\n';
    return 1;
}
