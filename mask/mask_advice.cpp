#include "mask_advice.h"

#include <cctype>
#include <cstdio>

namespace {

std::string checkName(MaskCheck check)
{
    switch (check) {
    case MaskCheck::magicFirst:
        return "magic number, first character";
    case MaskCheck::magicSecond:
        return "magic number, second character";
    case MaskCheck::width:
        return "width";
    case MaskCheck::height:
        return "height";
    case MaskCheck::maxval:
        return "maxval";
    case MaskCheck::pixels:
        return "pixel section";
    }
    return "";
}

// "byte 3 (line 2)" for an offset within the file's head; "byte N" beyond it.
std::string where(const MaskFileFacts& file, std::uint64_t offset)
{
    std::string text = "byte " + std::to_string(offset);
    if (offset <= file.head.size()) {
        int line = 1;
        for (std::uint64_t i = 0; i < offset; ++i) {
            line += file.head[i] == '\n' ? 1 : 0;
        }
        text += " (line " + std::to_string(line) + ")";
    }
    return text;
}

// The byte at offset, shown readably, or "" beyond the file's head.
std::string shownByte(const MaskFileFacts& file, std::uint64_t offset)
{
    if (offset >= file.head.size()) {
        return "";
    }
    const unsigned char c = static_cast<unsigned char>(file.head[offset]);
    if (c > 0x20 && c < 0x7f) {
        return std::string("'") + static_cast<char>(c) + "'";
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", c);
    return std::string("byte ") + hex;
}

// The rest of the line from offset, at most 50 characters.
std::string lineFrom(const MaskFileFacts& file, std::uint64_t offset)
{
    const std::size_t end = file.head.find('\n', offset);
    std::string text = file.head.substr(offset, (end == std::string::npos ? file.head.size() : end) - offset);
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    return text.size() > 50 ? text.substr(0, 47) + "..." : text;
}

// The word from offset (up to the next white space), at most 20 characters,
// or "" when it holds bytes that do not print.
std::string wordFrom(const MaskFileFacts& file, std::uint64_t offset)
{
    std::string word;
    for (std::uint64_t i = offset; i < file.head.size() && word.size() < 21; ++i) {
        const unsigned char c = static_cast<unsigned char>(file.head[i]);
        if (std::isspace(c)) {
            break;
        }
        if (c <= 0x20 || c >= 0x7f) {
            return "";
        }
        word += static_cast<char>(c);
    }
    return word.size() > 20 ? word.substr(0, 17) + "..." : word;
}

bool endsAt(const MaskFileFacts& file, std::uint64_t offset) { return offset >= file.size; }

std::string magicSecondCharacter(char c, const std::string& remake)
{
    switch (c) {
    case '6':
        return "P6 is a colour file: the program takes its bytes as grey values and the picture comes out striped; " +
               remake + " (it converts to grey), or with netpbm: ppmtopgm";
    case '2':
        return "P2 is a plain-text grey file: the program reads its digits as pixels; " + remake +
               ", or with netpbm: pnmtopnm (without -plain)";
    case '3':
        return "P3 is a plain-text colour file: " + remake;
    case '1':
    case '4':
        return std::string("P") + c + " is a black-and-white bitmap: " + remake + ", or with netpbm: pamdepth 255";
    case '7':
        return "P7 is a PAM file: " + remake + ", or with netpbm: pamtopnm | ppmtopgm";
    default:
        return "not a binary greyscale PGM (which begins P5): " + remake;
    }
}

std::string explainMagic(MaskCheck check, const MaskFileFacts& file, std::uint64_t endOffset, const std::string& remake)
{
    const std::uint64_t at = endOffset - 1;
    if (check == MaskCheck::magicFirst) {
        const std::string found = shownByte(file, at);
        if (found == "'p'") {
            return "the file begins with a lower-case p; the magic number is P5 in capitals: change that byte";
        }
        return "the file begins with " + found + ", not P: it is no PGM file (a PNG or JPEG renamed?); " + remake;
    }
    return "the magic number's second character is " + shownByte(file, at) +
           ", not 5: " + magicSecondCharacter(at < file.head.size() ? file.head[at] : '\0', remake);
}

// A number extraction that found no number: the file ended, a comment line,
// or something else where the number should be.
std::string explainMissingNumber(MaskCheck check, const MaskFileFacts& file, std::uint64_t endOffset,
                                 const std::string& remake)
{
    const std::string name = checkName(check);
    if (endsAt(file, endOffset)) {
        const bool inside = endOffset > 0 && endOffset <= file.head.size() &&
                            std::isdigit(static_cast<unsigned char>(file.head[endOffset - 1]));
        return "the file ends at " + where(file, endOffset) + (inside ? ", inside the " : ", before the ") + name +
               ": the header is cut short; " + remake;
    }
    if (file.head.size() > endOffset && file.head[endOffset] == '#') {
        return "a comment line \"" + lineFrom(file, endOffset) + "\" at " + where(file, endOffset) +
               ": the program does not skip comments, so it finds no " + name + ". Delete that line, or " + remake +
               " (by hand with ImageMagick: add -strip)";
    }
    const std::string word = wordFrom(file, endOffset);
    return "no number where the " + name +
           " should be: " + (word.empty() ? shownByte(file, endOffset) : "'" + word + "'") + " at " +
           where(file, endOffset) + "; fix the header or " + remake;
}

std::string explainMaxval(const MaskReadReport& report, const MaskFileFacts& file, std::uint64_t endOffset,
                          const std::string& remake)
{
    if (report.maxval == 255) {
        return "the file ends right after the maxval at " + where(file, endOffset) + ": there is no pixel section; " +
               remake;
    }
    if (!report[MaskCheck::maxval].endedClean) {
        return explainMissingNumber(MaskCheck::maxval, file, endOffset, remake);
    }
    const std::string at = " at " + where(file, endOffset) + ": ";
    if (report.maxval > 255) {
        return "maxval " + std::to_string(report.maxval) + at +
               "two bytes per grey value, while the program takes one per pixel, so the picture comes out " +
               "striped; " + remake + ", or with netpbm: pamdepth 255";
    }
    return "maxval " + std::to_string(report.maxval) + at +
           "the program needs 255 and would take the grey values as if they went up to 255; " + remake +
           ", or with netpbm: pamdepth 255";
}

std::string explainPixels(const MaskReadReport& report, const MaskFileFacts& file, std::uint64_t endOffset,
                          const std::string& remake)
{
    if (!file.bufferMade) {
        return "no buffer can hold " + std::to_string(file.width) + " x " + std::to_string(file.height) +
               " pixels (a negative size, or more than 2^31 bytes), so the program reads and uploads nothing; " +
               "fix the sizes in the header or " + remake;
    }
    const std::uint64_t start = endOffset - report.pixelBytesRead;
    const std::uint64_t missing = static_cast<std::uint64_t>(report.pixelBytesWanted) - report.pixelBytesRead;
    return "from " + where(file, start) + " the header asks for " + std::to_string(file.width) + " x " +
           std::to_string(file.height) + " = " + std::to_string(report.pixelBytesWanted) + " bytes, but the file " +
           "holds only " + std::to_string(report.pixelBytesRead) + ": " + std::to_string(missing) +
           (missing == 1 ? " byte" : " bytes") +
           " short, which the program takes as 0 (cut away). The file was cut off, or the sizes are wrong; " + remake;
}

} // namespace

std::string remakeAdvice(const MaskMakers& makers, const std::string& options)
{
    std::string text = "remake the mask with ";
    if (!makers.command.empty()) {
        text += makers.command + (options.empty() ? "" : " " + options);
        if (!makers.page.empty()) {
            text += " or ";
        }
    }
    return text + makers.page;
}

std::vector<std::string> explainFailedChecks(const MaskReadReport& report, const MaskFileFacts& file,
                                             const MaskMakers& makers)
{
    const std::string remake = remakeAdvice(makers);
    std::vector<std::string> lines;
    bool earlierFailure = false;
    for (int index = 0; index < maskCheckCount; ++index) {
        const MaskCheck check = static_cast<MaskCheck>(index);
        const MaskReadReport::Check& found = report[check];
        if (!found.failed) {
            continue;
        }
        const bool magic = check == MaskCheck::magicFirst || check == MaskCheck::magicSecond;
        std::string text;
        if (check == MaskCheck::pixels && !file.bufferMade) {
            text = explainPixels(report, file, found.endOffset, remake);
        } else if (!found.startedClean && earlierFailure) {
            text = "not read: the reader stops taking bytes after the fault above";
        } else if (!found.startedClean || (magic && endsAt(file, found.endOffset))) {
            text = "the file ends at " + where(file, found.endOffset) + ", before the " + checkName(check) +
                   (file.size == 0 ? ": the file is empty; " : ": it is cut short; ") + remake;
        } else if (magic) {
            text = explainMagic(check, file, found.endOffset, remake);
        } else if (check == MaskCheck::maxval) {
            text = explainMaxval(report, file, found.endOffset, remake);
        } else if (check == MaskCheck::pixels) {
            text = explainPixels(report, file, found.endOffset, remake);
        } else {
            text = explainMissingNumber(check, file, found.endOffset, remake);
        }
        lines.push_back(checkName(check) + ": " + text + ".");
        earlierFailure = true;
    }
    return lines;
}

std::vector<std::string> sizeNotes(std::int32_t width, std::int32_t height, const MaskMakers& makers)
{
    const auto powerOfTwo = [](std::int32_t n) { return n > 0 && (n & (n - 1)) == 0; };
    std::vector<std::string> notes;
    if (width < 0 || height < 0) {
        return notes;
    }
    if (width == 0 || height == 0) {
        notes.push_back("size: the picture has no pixels, so nothing cuts the disc; " + remakeAdvice(makers) + ".");
        return notes;
    }
    if (!powerOfTwo(width) || !powerOfTwo(height)) {
        notes.push_back("size: " + std::to_string(width) + " x " + std::to_string(height) +
                        " is not a power of two on each side; an OpenGL 1.1 driver takes only powers of two and " +
                        "then draws the disc uncut (Mesa and newer drivers take any size); " + remakeAdvice(makers) +
                        " (256 x 256 by default).");
    }
    if (width > 4096 || height > 4096) {
        notes.push_back("size: sides beyond 4096 go beyond the largest texture of many GLs (GL_MAX_TEXTURE_SIZE), "
                        "which then draw the disc uncut; " +
                        remakeAdvice(makers, "-s 1024") + ".");
    }
    return notes;
}
