#pragma once

#include "mask_reading.h"

#include <cstdint>
#include <string>
#include <vector>

// What check_mask knows of a file beside the reader's report.
struct MaskFileFacts {
    std::string head; // the file's first bytes, enough for its header
    std::uint64_t size = 0; // the whole file's size in bytes
    std::int32_t width = 0; // the sizes the program will use
    std::int32_t height = 0;
    bool bufferMade = false; // whether the program gets a pixel buffer
};

// The ways to make a mask from a picture that the user has where check_mask
// runs: a command (empty where there is none) and a page (empty likewise).
struct MaskMakers {
    std::string command;
    std::string page;
};

// "remake the mask with ...", naming the makers; options go after the
// command and are left out for the page.
std::string remakeAdvice(const MaskMakers& makers, const std::string& options = "");

// One line in plain words for each failed check: what is wrong, where, and
// how to mend it.
std::vector<std::string> explainFailedChecks(const MaskReadReport& report, const MaskFileFacts& file,
                                             const MaskMakers& makers);

// Lines about sizes that a GL may not take or that cut nothing; none for
// negative sizes, which the reader's own check reports.
std::vector<std::string> sizeNotes(std::int32_t width, std::int32_t height, const MaskMakers& makers);

// The line for a mask wider or taller than a GL's largest texture
// (GL_MAX_TEXTURE_SIZE, limit), which that GL then draws uncut; empty where
// the mask fits.
std::string textureLimitNote(std::int32_t width, std::int32_t height, std::int32_t limit, const MaskMakers& makers);
