/*
 * Turns the mask reader's report and the facts of the file into lines of advice in the user's
 * language. explainFailedChecks walks the checks in enum order and picks one explaining helper for
 * each failed check. Each line ends with the same remakeAdvice text naming the command and page
 * the user has. The helpers read only the file's head for positions, bytes, words and lines, and
 * fall back to a plain byte offset beyond it. sizeNotes and textureLimitNote add separate lines
 * about sizes a GL may refuse or that cut nothing.
 */
#include "mask_advice.h"

#include "translation.h"

#include <cctype>
#include <cstdio>

namespace {

// Each check's translated name serves as the heading of its line and inside the explanations. The
// return after the switch covers a value outside the enum.
std::string checkName(MaskCheck check)
{
    switch (check) {
    case MaskCheck::magicFirst:
        return _("magic number, first character");
    case MaskCheck::magicSecond:
        return _("magic number, second character");
    case MaskCheck::width:
        return _("width");
    case MaskCheck::height:
        return _("height");
    case MaskCheck::maxval:
        return _("maxval");
    case MaskCheck::pixels:
        return _("pixel section");
    }
    return "";
}

// "byte 3 (line 2)" for an offset within the file's head; "byte N" beyond it.
std::string where(const MaskFileFacts& file, std::uint64_t offset)
{
    if (offset > file.head.size()) {
        return fill(_("byte %1"), {std::to_string(offset)});
    }
    int line = 1;
    for (std::uint64_t i = 0; i < offset; ++i) {
        line += file.head[i] == '\n' ? 1 : 0;
    }
    return fill(_("byte %1 (line %2)"), {std::to_string(offset), std::to_string(line)});
}

// The byte at offset, shown readably, or "" beyond the file's head.
std::string shownByte(const MaskFileFacts& file, std::uint64_t offset)
{
    if (offset >= file.head.size()) {
        return "";
    }
    const unsigned char c = static_cast<unsigned char>(file.head[offset]);
    // Printable ASCII other than space is shown quoted, as in 'P'. Space, control and high bytes
    // are shown in hex, so 0x89 reads "byte 0x89".
    if (c > 0x20 && c < 0x7f) {
        return std::string("'") + static_cast<char>(c) + "'";
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", c);
    return fill(_("byte %1"), {hex});
}

// The rest of the line from offset, at most 50 characters.
std::string lineFrom(const MaskFileFacts& file, std::uint64_t offset)
{
    // offset must not exceed head's size, or substr throws std::out_of_range. The only caller
    // checks that a '#' lies at it.
    const std::size_t end = file.head.find('\n', offset);
    std::string text = file.head.substr(offset, (end == std::string::npos ? file.head.size() : end) - offset);
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    // 47 characters plus "..." keep the shown text at 50.
    return text.size() > 50 ? text.substr(0, 47) + "..." : text;
}

// The word from offset (up to the next white space), at most 20 characters,
// or "" when it holds bytes that do not print.
std::string wordFrom(const MaskFileFacts& file, std::uint64_t offset)
{
    std::string word;
    // Gathering up to 21 characters is enough to tell whether the word is longer than 20. A longer
    // word is then cut to 17 characters plus "...".
    for (std::uint64_t i = offset; i < file.head.size() && word.size() < 21; ++i) {
        const unsigned char c = static_cast<unsigned char>(file.head[i]);
        if (std::isspace(c)) {
            break;
        }
        // Control bytes that isspace did not stop at, and any byte from 0x7f up, make the word
        // unprintable. The caller then shows a single byte instead.
        if (c <= 0x20 || c >= 0x7f) {
            return "";
        }
        word += static_cast<char>(c);
    }
    return word.size() > 20 ? word.substr(0, 17) + "..." : word;
}

// An offset at or past the file's size means the reader ran out of bytes there.
bool endsAt(const MaskFileFacts& file, std::uint64_t offset) { return offset >= file.size; }

std::string magicSecondCharacter(char c, const std::string& remake)
{
    switch (c) {
    case '6':
        return fill(_("P6 is a colour file: the program takes its bytes as grey values and the picture comes out "
                      "striped; %1 (it converts to grey), or with netpbm: ppmtopgm"),
                    {remake});
    case '2':
        return fill(_("P2 is a plain-text grey file: the program reads its digits as pixels; %1, or with netpbm: "
                      "pnmtopnm (without -plain)"),
                    {remake});
    case '3':
        return fill(_("P3 is a plain-text colour file: %1"), {remake});
    case '1':
    case '4':
        return fill(_("P%1 is a black-and-white bitmap: %2, or with netpbm: pamdepth 255"),
                    {std::string(1, c), remake});
    case '7':
        return fill(_("P7 is a PAM file: %1, or with netpbm: pamtopnm | ppmtopgm"), {remake});
    default:
        return fill(_("not a binary greyscale PGM (which begins P5): %1"), {remake});
    }
}

std::string explainMagic(MaskCheck check, const MaskFileFacts& file, std::uint64_t endOffset, const std::string& remake)
{
    // The character the check read is the one just before the offset where it ended.
    const std::uint64_t at = endOffset - 1;
    if (check == MaskCheck::magicFirst) {
        const std::string found = shownByte(file, at);
        // A lower-case p gets its own advice, since changing that one byte mends the file.
        if (found == "'p'") {
            return _("the file begins with a lower-case p; the magic number is P5 in capitals: change that byte");
        }
        return fill(_("the file begins with %1, not P: it is no PGM file (a PNG or JPEG renamed?); %2"),
                    {found, remake});
    }
    return fill(_("the magic number's second character is %1, not 5: %2"),
                {shownByte(file, at), magicSecondCharacter(at < file.head.size() ? file.head[at] : '\0', remake)});
}

// A number extraction that found no number: the file ended, a comment line,
// or something else where the number should be.
std::string explainMissingNumber(MaskCheck check, const MaskFileFacts& file, std::uint64_t endOffset,
                                 const std::string& remake)
{
    const std::string name = checkName(check);
    // When the file ends here, a digit just before the end means the number was begun and then cut
    // off. For example, head "P5 64" ending at 5 for the width says "inside the width".
    if (endsAt(file, endOffset)) {
        const bool inside = endOffset > 0 && endOffset <= file.head.size() &&
                            std::isdigit(static_cast<unsigned char>(file.head[endOffset - 1]));
        return fill(inside ? _("the file ends at %1, inside the %2: the header is cut short; %3")
                           : _("the file ends at %1, before the %2: the header is cut short; %3"),
                    {where(file, endOffset), name, remake});
    }
    // A '#' at the offset means a comment line stands where the reader looked for the number.
    if (file.head.size() > endOffset && file.head[endOffset] == '#') {
        return fill(_("a comment line \"%1\" at %2: the program does not skip comments, so it finds no %3. Delete "
                      "that line, or %4 (by hand with ImageMagick: add -strip)"),
                    {lineFrom(file, endOffset), where(file, endOffset), name, remake});
    }
    const std::string word = wordFrom(file, endOffset);
    return fill(_("no number where the %1 should be: %2 at %3; fix the header or %4"),
                {name, word.empty() ? shownByte(file, endOffset) : "'" + word + "'", where(file, endOffset), remake});
}

std::string explainMaxval(const MaskReadReport& report, const MaskFileFacts& file, std::uint64_t endOffset,
                          const std::string& remake)
{
    // A maxval of 255 is the one the program needs, so a failure with it is explained as the file
    // ending after it.
    if (report.maxval == 255) {
        return fill(_("the file ends right after the maxval at %1: there is no pixel section; %2"),
                    {where(file, endOffset), remake});
    }
    // A maxval that was not read cleanly to its end is explained like any other missing number.
    if (!report[MaskCheck::maxval].endedClean) {
        return explainMissingNumber(MaskCheck::maxval, file, endOffset, remake);
    }
    const std::string maxval = std::to_string(report.maxval);
    if (report.maxval > 255) {
        return fill(_("maxval %1 at %2: two bytes per grey value, while the program takes one per pixel, so the "
                      "picture comes out striped; %3, or with netpbm: pamdepth 255"),
                    {maxval, where(file, endOffset), remake});
    }
    return fill(_("maxval %1 at %2: the program needs 255 and would take the grey values as if they went up to 255; "
                  "%3, or with netpbm: pamdepth 255"),
                {maxval, where(file, endOffset), remake});
}

std::string explainPixels(const MaskReadReport& report, const MaskFileFacts& file, std::uint64_t endOffset,
                          const std::string& remake)
{
    if (!file.bufferMade) {
        return fill(_("no buffer can hold %1 x %2 pixels (a negative size, or more than 2^31 bytes), so the "
                      "program reads and uploads nothing; fix the sizes in the header or %3"),
                    {std::to_string(file.width), std::to_string(file.height), remake});
    }
    // The pixel section starts where reading began, which is the end offset less the bytes read.
    // With 64 x 64 wanted (4096) and 1000 read ending at 1015, it starts at 15 and 3096 bytes are
    // missing.
    const std::uint64_t start = endOffset - report.pixelBytesRead;
    const std::uint64_t missing = static_cast<std::uint64_t>(report.pixelBytesWanted) - report.pixelBytesRead;
    // translatePlural picks the form by the number missing, so exactly one missing byte reads
    // "byte short".
    return fill(translatePlural("from %1 the header asks for %2 x %3 = %4 bytes, but the file holds only %5: %6 "
                                "byte short, which the program takes as 0 (cut away). The file was cut off, or the "
                                "sizes are wrong; %7",
                                "from %1 the header asks for %2 x %3 = %4 bytes, but the file holds only %5: %6 "
                                "bytes short, which the program takes as 0 (cut away). The file was cut off, or the "
                                "sizes are wrong; %7",
                                missing),
                {where(file, start), std::to_string(file.width), std::to_string(file.height),
                 std::to_string(report.pixelBytesWanted), std::to_string(report.pixelBytesRead),
                 std::to_string(missing), remake});
}

} // namespace

std::string remakeAdvice(const MaskMakers& makers, const std::string& options)
{
    // options are joined only to the command, so the page is always named without them.
    const std::string command = makers.command + (options.empty() ? "" : " " + options);
    // Without a command only the page is named. Without a page only the command, with its options,
    // is named.
    if (makers.command.empty()) {
        return fill(_("remake the mask with %1"), {makers.page});
    }
    if (makers.page.empty()) {
        return fill(_("remake the mask with %1"), {command});
    }
    return fill(_("remake the mask with %1 or %2"), {command, makers.page});
}

std::vector<std::string> explainFailedChecks(const MaskReadReport& report, const MaskFileFacts& file,
                                             const MaskMakers& makers)
{
    const std::string remake = remakeAdvice(makers);
    std::vector<std::string> lines;
    // After the first failure, a check that did not start on a clean stream is reported as not
    // read rather than explained.
    bool earlierFailure = false;
    for (int index = 0; index < maskCheckCount; ++index) {
        const MaskCheck check = static_cast<MaskCheck>(index);
        const MaskReadReport::Check& found = report[check];
        if (!found.failed) {
            continue;
        }
        const bool magic = check == MaskCheck::magicFirst || check == MaskCheck::magicSecond;
        std::string text;
        // A missing buffer is tested before the started-clean branches, so its sizes are named
        // even after an earlier failure.
        if (check == MaskCheck::pixels && !file.bufferMade) {
            text = explainPixels(report, file, found.endOffset, remake);
        } else if (!found.startedClean && earlierFailure) {
            text = _("not read: the reader stops taking bytes after the fault above");
        } else if (!found.startedClean || (magic && endsAt(file, found.endOffset))) {
            text = fill(file.size == 0 ? _("the file ends at %1, before the %2: the file is empty; %3")
                                       : _("the file ends at %1, before the %2: it is cut short; %3"),
                        {where(file, found.endOffset), checkName(check), remake});
        } else if (magic) {
            text = explainMagic(check, file, found.endOffset, remake);
        } else if (check == MaskCheck::maxval) {
            text = explainMaxval(report, file, found.endOffset, remake);
        } else if (check == MaskCheck::pixels) {
            text = explainPixels(report, file, found.endOffset, remake);
        } else {
            text = explainMissingNumber(check, file, found.endOffset, remake);
        }
        // Each line reads "<check>: <explanation>.", and the full stop is added only here.
        lines.push_back(fill(_("%1: %2."), {checkName(check), text}));
        earlierFailure = true;
    }
    return lines;
}

std::vector<std::string> sizeNotes(std::int32_t width, std::int32_t height, const MaskMakers& makers)
{
    // n & (n - 1) clears the lowest set bit, so it is zero only for powers of two: 256 gives 0,
    // while 384 gives 256.
    const auto powerOfTwo = [](std::int32_t n) { return n > 0 && (n & (n - 1)) == 0; };
    std::vector<std::string> notes;
    if (width < 0 || height < 0) {
        return notes;
    }
    // A zero side returns at once, so the power-of-two and 4096 notes are not added for a picture
    // with no pixels.
    if (width == 0 || height == 0) {
        notes.push_back(
            fill(_("size: the picture has no pixels, so nothing cuts the disc; %1."), {remakeAdvice(makers)}));
        return notes;
    }
    if (!powerOfTwo(width) || !powerOfTwo(height)) {
        notes.push_back(fill(_("size: %1 x %2 is not a power of two on each side; an OpenGL 1.1 driver takes only "
                               "powers of two and then draws the disc uncut (Mesa and newer drivers take any size); "
                               "%3 (256 x 256 by default)."),
                             {std::to_string(width), std::to_string(height), remakeAdvice(makers)}));
    }
    // Both notes may appear together. This one passes "-s 1024" to the command's advice, while the
    // page is named without it.
    if (width > 4096 || height > 4096) {
        notes.push_back(fill(_("size: sides beyond 4096 go beyond the largest texture of many GLs "
                               "(GL_MAX_TEXTURE_SIZE), which then draw the disc uncut; %1."),
                             {remakeAdvice(makers, "-s 1024")}));
    }
    return notes;
}

std::string textureLimitNote(std::int32_t width, std::int32_t height, std::int32_t limit, const MaskMakers& makers)
{
    // A limit of 0 or less gives no note, and neither does a mask within the limit on both sides.
    if (limit <= 0 || (width <= limit && height <= limit)) {
        return "";
    }
    return fill(_("size: %1 x %2 goes beyond this GL's largest texture (GL_MAX_TEXTURE_SIZE %3), so it draws the "
                  "whole disc uncut; %4."),
                {std::to_string(width), std::to_string(height), std::to_string(limit), remakeAdvice(makers)});
}
