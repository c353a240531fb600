#pragma once

#include "mask_file_stream.h"

#include <cstdint>
#include <ostream>

// The reader's checks, in reading order; each failed one writes one
// "ppm format error" line.
enum class MaskCheck { magicFirst, magicSecond, width, height, maxval, pixels };
constexpr int maskCheckCount = static_cast<int>(MaskCheck::pixels) + 1;

// What readMask saw, for a tool that explains a file to its user. Filling it
// in changes nothing of what is read or written.
struct MaskReadReport {
    struct Check {
        bool failed = false;
        // Whether the stream was clean when the step began: a step that starts
        // on a stream that is not clean fails whatever the file holds next.
        bool startedClean = true;
        // Whether it was clean when the step ended: not when the file ended
        // or a number had no digit, whatever the value read.
        bool endedClean = true;
        // Bytes taken from the file when the step ended.
        std::uint64_t endOffset = 0;
    };
    Check checks[maskCheckCount];
    const Check& operator[](MaskCheck check) const { return checks[static_cast<int>(check)]; }
    Check& operator[](MaskCheck check) { return checks[static_cast<int>(check)]; }
    std::uint32_t maxval = 0;
    // width * height, or -1 where no buffer can hold the sizes.
    std::int64_t pixelBytesWanted = 0;
    std::uint64_t pixelBytesRead = 0;
};

// Reads a binary greyscale image (magic P5, maxval 255) leniently: each
// failed check writes one "ppm format error" line to errors and the reading
// goes on. width and height get the header's sizes (0 where it gives none);
// pixels gets a new buffer of width * height bytes holding the pixel section,
// zero where the file ran short, or null where no buffer can hold the sizes.
// report, when given, gets what each check found.
void readMask(MaskFileStream& in, std::int32_t& width, std::int32_t& height, std::uint8_t*& pixels,
              std::ostream& errors, MaskReadReport* report = nullptr);

// Where the pixel section goes: readMask's buffer, or a tool's count of the
// grey values that needs no buffer of the header's size.
class MaskPixelSink {
public:
    virtual ~MaskPixelSink() = default;
    // Gets ready for count bytes (count >= 0); false where no buffer can be had.
    virtual bool prepare(std::int64_t count) = 0;
    // Takes count bytes from in, as one block read; returns how many came.
    virtual std::uint64_t take(MaskFileStream& in, std::uint64_t count) = 0;
};

// readMask's own sink: a new buffer of count bytes, zero where the file runs
// short; pixels stays null where none can be had.
class MaskBufferSink : public MaskPixelSink {
public:
    bool prepare(std::int64_t count) override;
    std::uint64_t take(MaskFileStream& in, std::uint64_t count) override;
    std::uint8_t* pixels = nullptr;
};

// readMask's checks and lines, the pixel section handed to sink.
void readMaskInto(MaskFileStream& in, std::int32_t& width, std::int32_t& height, MaskPixelSink& sink,
                  std::ostream& errors, MaskReadReport* report = nullptr);
