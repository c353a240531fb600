// libFuzzer target for the mask library: any bytes as an image file, read by
// the program's reader, surveyed as check_mask and the page do (advice, share
// and its text), and remade as a clean mask.
#include "clean_mask.h"
#include "mask_file_stream.h"
#include "mask_reading.h"
#include "mask_survey.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // fmemopen takes no empty buffer; an empty file is in the table tests.
    if (size == 0) {
        return 0;
    }
    std::vector<std::uint8_t> bytes(data, data + size);
    std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!file) {
        return 0;
    }
    std::ostringstream errors;
    MaskFileStream in(file);
    std::int32_t width = 0, height = 0;
    std::uint8_t* pixels = nullptr;
    MaskReadReport report;
    readMask(in, width, height, pixels, errors, &report);
    const std::size_t count = pixels ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0;
    if (pixels) {
        // The GL reads width * height bytes: the ends must be addressable.
        // (Touching every page of a 2 GiB buffer would only measure memory.)
        volatile std::uint8_t sink = pixels[0];
        if (count > 0) {
            sink = sink + pixels[count - 1];
        }
    }

    // What check_mask and the page say of it: the same reading, with the
    // grey values counted rather than kept, so no size a header asks for is
    // ever allocated.
    const MaskSurvey survey = surveyMaskBytes(data, size);
    // (Where the fuzzer's allocation limit refused the program's buffer, the
    // pixel section was not read.)
    const bool programRead = pixels != nullptr || report.pixelBytesWanted < 0;
    if (survey.width != width || survey.height != height ||
        (programRead && (survey.report.pixelBytesRead != report.pixelBytesRead || survey.errorLines != errors.str()))) {
        std::abort();
    }
    const MaskMakers makers{"make_mask.sh", "the page"};
    std::size_t said = startShare(survey).size();
    for (const std::string& line : explainMask(survey, makers)) {
        said += line.size();
    }
    for (const std::string& line : sizeNotes(width, height, makers)) {
        said += line.size();
    }
    if (survey.hasPicture()) {
        for (const std::string& line : thresholdLines(survey.greys, makers)) {
            said += line.size();
        }
        if (pixels && count <= (1u << 20) &&
            ThresholdShare(pixels, count).passing(0.5f) != survey.greys.passing(0.5f)) {
            std::abort();
        }
    }
    // The clean remake: a binary P5 with maxval 255 that the program reads
    // without an error line.
    const std::vector<std::uint8_t> clean = cleanMask(data, size);
    if (!clean.empty()) {
        const MaskSurvey remade = surveyMaskBytes(clean.data(), clean.size());
        if (!remade.errorLines.empty()) {
            std::abort();
        }
    }
    volatile std::size_t sink = said;
    (void)sink;
    std::free(pixels);
    std::fclose(file);
    return 0;
}
