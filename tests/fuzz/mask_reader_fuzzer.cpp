// libFuzzer target for the mask reader and check_mask's advice on what it
// found: any bytes as an image file.
#include "mask_advice.h"
#include "mask_file_stream.h"
#include "mask_reading.h"
#include "threshold_share.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Swallows the error lines.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

} // namespace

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
    NullBuffer none;
    std::ostream errors(&none);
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

    // check_mask's advice, which points into the file by the report's
    // offsets: the head as check_mask reads it, at most 4096 bytes.
    MaskFileFacts facts;
    facts.head.assign(reinterpret_cast<const char*>(data), size < 4096 ? size : 4096);
    facts.size = size;
    facts.width = width;
    facts.height = height;
    facts.bufferMade = pixels != nullptr;
    const MaskMakers makers{"make_mask.sh", "the page"};
    std::size_t said = 0;
    for (const std::string& line : explainFailedChecks(report, facts, makers)) {
        said += line.size();
    }
    for (const std::string& line : sizeNotes(width, height, makers)) {
        said += line.size();
    }
    // The share as check_mask counts it, for masks small enough to count here.
    if (pixels && width > 0 && height > 0 && count <= (1u << 20)) {
        for (const std::string& line : thresholdLines(ThresholdShare(pixels, count), makers)) {
            said += line.size();
        }
    }
    volatile std::size_t sink = said;
    (void)sink;
    std::free(pixels);
    std::fclose(file);
    return 0;
}
