#include "mask_reading.h"

#include "console_line.h"

#include <cstdlib>
#include <limits>

namespace {

// The buffer size for a header's sizes, or -1 where no buffer can hold them:
// a negative size, or a product beyond 32-bit signed range.
std::int64_t pixelCount(std::int32_t width, std::int32_t height)
{
    if (width < 0 || height < 0) {
        return -1;
    }
    const std::int64_t count = static_cast<std::int64_t>(width) * height;
    return count > std::numeric_limits<std::int32_t>::max() ? -1 : count;
}

} // namespace

bool MaskBufferSink::prepare(std::int64_t count)
{
    // calloc: the bytes that a short pixel section leaves are 0, and a large
    // buffer comes zeroed from the system without being touched first.
    pixels = static_cast<std::uint8_t*>(std::calloc(count > 0 ? count : 1, 1));
    return pixels != nullptr;
}

std::uint64_t MaskBufferSink::take(MaskFileStream& in, std::uint64_t count)
{
    return in.readBlock(pixels, static_cast<std::size_t>(count));
}

void readMask(MaskFileStream& in, std::int32_t& width, std::int32_t& height, std::uint8_t*& pixels,
              std::ostream& errors, MaskReadReport* report)
{
    MaskBufferSink sink;
    readMaskInto(in, width, height, sink, errors, report);
    pixels = sink.pixels;
}

void readMaskInto(MaskFileStream& in, std::int32_t& width, std::int32_t& height, MaskPixelSink& sink,
                  std::ostream& errors, MaskReadReport* report)
{
    // Runs one reading step and its check; a failed check writes its line.
    const auto checkedStep = [&](MaskCheck check, auto step, auto valueIsWrong) {
        const bool startedClean = in.clean();
        step();
        const bool endedClean = in.clean();
        const bool failed = !endedClean || valueIsWrong();
        if (report) {
            (*report)[check] = {failed, startedClean, endedClean, in.position()};
        }
        if (failed) {
            writeLine(errors, "ppm format error");
        }
    };
    const auto noValueCheck = [] { return false; };
    width = 0;
    height = 0;

    // clang-format off
    char magic = 0;
    checkedStep(MaskCheck::magicFirst, [&] { in.extractCharacter(magic); }, [&] { return magic != 'P'; });
    checkedStep(MaskCheck::magicSecond, [&] { in.extractCharacter(magic); }, [&] { return magic != '5'; });
    in.discardLine();

    checkedStep(MaskCheck::width, [&] { in.extractNumber(width); }, noValueCheck);
    checkedStep(MaskCheck::height, [&] { in.extractNumber(height); }, noValueCheck);
    std::uint32_t maxval = 0;
    checkedStep(MaskCheck::maxval, [&] { in.extractNumber(maxval); }, [&] { return maxval != 255; });
    in.discardLine();
    // clang-format on

    const std::int64_t count = pixelCount(width, height);
    if (report) {
        report->maxval = maxval;
        report->pixelBytesWanted = count;
    }
    if (count < 0 || !sink.prepare(count)) {
        checkedStep(
            MaskCheck::pixels, [] {}, [] { return true; });
        return;
    }
    checkedStep(
        MaskCheck::pixels,
        [&] {
            const std::uint64_t got = sink.take(in, static_cast<std::uint64_t>(count));
            if (report) {
                report->pixelBytesRead = got;
            }
        },
        noValueCheck);
}
