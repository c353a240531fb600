/*
 * Opens a mask file and reads it with readMaskInto, which reports format errors but keeps reading.
 * loadMaskFileInto checks the open, prints the progress line, reads and closes the file.
 * loadMaskFile wraps it with a buffer sink and hands out that buffer.
 */
#include "mask_loading.h"

#include "console_line.h"
#include "mask_file_stream.h"

#include <string>

bool loadMaskFile(const char* fileName, std::int32_t& width, std::int32_t& height, std::uint8_t*& pixels,
                  std::ostream& out, std::ostream& errors, MaskReadReport* report)
{
    MaskBufferSink sink;
    if (!loadMaskFileInto(fileName, width, height, sink, out, errors, report)) {
        return false;
    }
    // pixels is written only after the file opened; when it does not open, the caller's pointer is
    // left as it was.
    pixels = sink.pixels;
    return true;
}

bool loadMaskFileInto(const char* fileName, std::int32_t& width, std::int32_t& height, MaskPixelSink& sink,
                      std::ostream& out, std::ostream& errors, MaskReadReport* report)
{
    MaskFileStream in(fileName);
    if (in.fail() || in.bad()) {
        writeLine(errors, "no ppm image");
        return false;
    }
    writeLine(out, std::string("Reading image from file \"") + fileName + "\" ");
    readMaskInto(in, width, height, sink, errors, report);
    in.close();
    return true;
}
