#pragma once

#include "mask_advice.h"
#include "mask_file_stream.h"
#include "mask_reading.h"
#include "threshold_share.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the program makes of a mask file, found by its own reader with the
// grey values counted rather than kept: no buffer of the header's size is
// made, whatever the header asks for.
struct MaskSurvey {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool opened = true;
    std::string consoleLines; // what the program prints on standard output
    std::string errorLines; // and on standard error
    MaskReadReport report;
    MaskFileFacts facts;
    // The grey values the program gets, zero where the file runs short;
    // empty where it gets no buffer.
    ThresholdShare greys;
    // Whether the program has a picture to cut the disc with.
    bool hasPicture() const { return facts.bufferMade && width > 0 && height > 0; }
};

// Opens and reads the file as the program does at start-up; facts gives the
// file's head and size, for the report's positions.
MaskSurvey surveyMaskFile(const char* fileName, MaskFileFacts facts);

// The same for a file's bytes, as the page has them.
MaskSurvey surveyMaskBytes(const std::uint8_t* bytes, std::size_t length);

// The explanation of each "ppm format error" line the program prints, in
// check_mask's words.
std::vector<std::string> explainMask(const MaskSurvey& survey, const MaskMakers& makers);

// How much of the mask passes at the start threshold 0.5, in per cent
// ("0.1"); empty where the program has no picture.
std::string startShare(const MaskSurvey& survey);
