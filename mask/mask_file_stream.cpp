/*
 * Reads a mask file through a C FILE in formatted steps. Each step first checks that the stream is
 * clean, then skips white space, and records failure, read errors and end of file in separate
 * flags. Once a step fails, every later step only adds the fail flag. Numbers take a sign and
 * C-style prefixes (a 0 for octal, 0x for hex) and are clamped to the target type. position_
 * counts the bytes taken.
 */
#include "mask_file_stream.h"

#include <filesystem>
#include <limits>
#include <system_error>

namespace {

// discardLine takes at most this many characters and then returns, whether or not it met a
// newline.
constexpr std::size_t lineDiscardLimit = 1023;
// The sign, prefix and digits all count toward this limit. The rest of a longer number stays
// unread for the next step.
constexpr int numberCharacterLimit = 15;

bool isWhiteSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int digitValue(int c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // 99 is above every base, so a character that is not a digit ends the number.
    return 99;
}

// Some systems open a directory for reading and only fail the first read;
// it holds no image, so it counts as a file that cannot be opened.
std::FILE* openForReading(const char* fileName)
{
    std::FILE* file = std::fopen(fileName, "rb");
    std::error_code ignored;
    if (file && std::filesystem::is_directory(fileName, ignored)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

} // namespace

MaskFileStream::MaskFileStream(const char* fileName) : file_(openForReading(fileName)), ownsFile_(true)
{
    if (!file_) {
        fail_ = true;
    }
}

MaskFileStream::MaskFileStream(std::FILE* borrowed) : file_(borrowed)
{
    if (!file_) {
        fail_ = true;
    }
}

MaskFileStream::~MaskFileStream() { close(); }

void MaskFileStream::close()
{
    if (file_ && ownsFile_) {
        std::fclose(file_);
    }
    // file_ becomes null, so a second close, or the destructor after close, does nothing.
    file_ = nullptr;
}

int MaskFileStream::peek()
{
    // peek reads a character and pushes it back, so only take moves position_.
    const int c = std::getc(file_);
    if (c != endOfInput) {
        std::ungetc(c, file_);
    } else if (std::ferror(file_)) {
        bad_ = true;
    }
    return c;
}

int MaskFileStream::take()
{
    const int c = std::getc(file_);
    if (c != endOfInput) {
        ++position_;
    } else if (std::ferror(file_)) {
        bad_ = true;
    }
    return c;
}

void MaskFileStream::markEndOfFile() { endOfFile_ = true; }

// A step that starts on a stream that is not clean only adds the fail flag.
bool MaskFileStream::startStep()
{
    if (clean() && file_) {
        return true;
    }
    fail_ = true;
    return false;
}

bool MaskFileStream::skipWhiteSpace()
{
    while (isWhiteSpace(peek())) {
        take();
    }
    // End of input after white space marks end of file and fails the step. A header cut off at a
    // separator therefore fails the read that follows it.
    if (peek() == endOfInput) {
        markEndOfFile();
        fail_ = true;
        return false;
    }
    return true;
}

void MaskFileStream::extractCharacter(char& target)
{
    if (!startStep() || !skipWhiteSpace()) {
        return;
    }
    target = static_cast<char>(take());
}

void MaskFileStream::discardLine()
{
    if (!startStep()) {
        return;
    }
    std::size_t taken = 0;
    while (taken < lineDiscardLimit) {
        const int c = take();
        if (c == endOfInput) {
            markEndOfFile();
            // End of file after at least one character still counts as a line. Only an empty rest
            // fails.
            if (taken == 0) {
                fail_ = true;
            }
            return;
        }
        if (c == '\n') {
            return;
        }
        ++taken;
    }
}

bool MaskFileStream::gatherNumber(std::uint64_t& magnitude, bool& negative)
{
    int taken = 0;
    // Takes the next character if the predicate accepts it and the
    // character limit allows; reaching the end of the file sets its flag.
    auto takeIf = [&](auto accepts) {
        // Once 15 characters are taken, nothing more is accepted, so a run of 20 digits stops
        // after 15.
        if (taken == numberCharacterLimit) {
            return -1;
        }
        const int c = peek();
        if (c == endOfInput) {
            markEndOfFile();
            return -1;
        }
        if (!accepts(c)) {
            return -1;
        }
        ++taken;
        return take();
    };

    magnitude = 0;
    // A sign, when present, uses one of the 15 characters.
    negative = takeIf([](int c) { return c == '+' || c == '-'; }) == '-';

    int base = 10;
    bool anyDigit = false;
    // A leading 0 is itself a digit, so "0" alone reads as 0 in base 8. After 0x at least one hex
    // digit is needed, or gatherNumber fails with the x already taken.
    if (takeIf([](int c) { return c == '0'; }) == '0') {
        anyDigit = true;
        base = 8;
        if (takeIf([](int c) { return c == 'x' || c == 'X'; }) >= 0) {
            base = 16;
            anyDigit = false;
        }
    }
    for (;;) {
        // Requiring digitValue below the base keeps 8 and 9 out of octal: "09" ends after the 0
        // and leaves the 9 unread.
        const int c = takeIf([base](int c) { return digitValue(c) < base; });
        if (c < 0) {
            break;
        }
        anyDigit = true;
        // At most 15 characters: even 15 decimal digits fit in 64 bits.
        magnitude = magnitude * base + digitValue(c);
    }
    return anyDigit;
}

template <typename Number>
bool MaskFileStream::startNumber(Number& target, std::uint64_t& magnitude, bool& negative)
{
    if (!startStep() || !skipWhiteSpace()) {
        return false;
    }
    if (!gatherNumber(magnitude, negative)) {
        fail_ = true;
        // A failed number still sets the target, to 0.
        target = 0;
        return false;
    }
    return true;
}

void MaskFileStream::extractNumber(std::int32_t& target)
{
    std::uint64_t magnitude = 0;
    bool negative = false;
    if (!startNumber(target, magnitude, negative)) {
        return;
    }
    // The negative limit, 2147483648, is one more than the positive one, so "-3000000000" clamps
    // to INT32_MIN and "3000000000" to INT32_MAX.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    const std::int64_t clamped =
        magnitude > static_cast<std::uint64_t>(limit) ? limit : static_cast<std::int64_t>(magnitude);
    target = static_cast<std::int32_t>(negative ? -clamped : clamped);
}

void MaskFileStream::extractNumber(std::uint32_t& target)
{
    std::uint64_t magnitude = 0;
    bool negative = false;
    if (!startNumber(target, magnitude, negative)) {
        return;
    }
    const std::uint32_t largest = std::numeric_limits<std::uint32_t>::max();
    const std::uint32_t value = magnitude > largest ? largest : static_cast<std::uint32_t>(magnitude);
    // A negative value wraps as unsigned, so "-1" gives 4294967295.
    target = negative ? static_cast<std::uint32_t>(0u - value) : value;
}

std::size_t MaskFileStream::readBlock(unsigned char* target, std::size_t count)
{
    if (!startStep()) {
        return 0;
    }
    // A zero count skips fread and never sets end of file.
    const std::size_t got = count == 0 ? 0 : std::fread(target, 1, count, file_);
    position_ += got;
    // A short read marks end of file and fails the stream even when some bytes arrived. The bad
    // flag is added only on a read error.
    if (got < count) {
        if (std::ferror(file_)) {
            bad_ = true;
        }
        markEndOfFile();
        fail_ = true;
    }
    return got;
}
