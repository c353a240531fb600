#include "clean_mask.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// Larger than any size or grey value a file can hold pixels for.
constexpr std::uint64_t numberLimit = std::numeric_limits<std::uint32_t>::max();

class NetpbmHeader {
public:
    NetpbmHeader(const std::uint8_t* bytes, std::size_t length) : bytes_(bytes), length_(length) {}

    std::size_t position() const { return at_; }
    std::size_t left() const { return length_ - at_; }
    int byte(std::size_t offset) const { return at_ + offset < length_ ? bytes_[at_ + offset] : -1; }
    void skip(std::size_t count) { at_ = count < left() ? at_ + count : length_; }

    // Skips white space and comments (a # to the end of its line).
    void skipSpace()
    {
        for (;;) {
            while (at_ < length_ && isSpace(bytes_[at_])) {
                ++at_;
            }
            if (at_ == length_ || bytes_[at_] != '#') {
                return;
            }
            while (at_ < length_ && bytes_[at_] != '\n') {
                ++at_;
            }
        }
    }

    // The decimal number here, at most numberLimit; false where there is none.
    bool number(std::uint64_t& value)
    {
        skipSpace();
        if (at_ == length_ || !isDigit(bytes_[at_])) {
            return false;
        }
        value = 0;
        while (at_ < length_ && isDigit(bytes_[at_])) {
            value = value * 10 + (bytes_[at_++] - '0');
            value = value > numberLimit ? numberLimit + 1 : value;
        }
        return true;
    }

private:
    static bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static bool isDigit(int c) { return c >= '0' && c <= '9'; }

    const std::uint8_t* bytes_;
    std::size_t length_;
    std::size_t at_ = 0;
};

} // namespace

bool isGreyNetpbm(const std::uint8_t* bytes, std::size_t length)
{
    NetpbmHeader in(bytes, length);
    in.skipSpace();
    return in.byte(0) == 'P' && (in.byte(1) == '2' || in.byte(1) == '5');
}

std::vector<std::uint8_t> cleanMask(const std::uint8_t* bytes, std::size_t length)
{
    if (!isGreyNetpbm(bytes, length)) {
        return {};
    }
    NetpbmHeader in(bytes, length);
    in.skipSpace();
    const bool plain = in.byte(1) == '2';
    in.skip(2);
    std::uint64_t width = 0, height = 0, maxval = 0;
    if (!in.number(width) || !in.number(height) || !in.number(maxval) || maxval < 1 || maxval > 65535) {
        return {};
    }
    // A plain grey takes a digit and a separator, a binary one one or two
    // bytes: a file holds no more pixels than it has bytes.
    const bool wide = maxval > 255;
    const std::uint64_t count = width * height;
    if (width > numberLimit || height > numberLimit || count > std::numeric_limits<std::int32_t>::max() ||
        count > in.left()) {
        return {};
    }
    const auto scaled = [maxval](std::uint64_t value) {
        value = value < maxval ? value : maxval;
        return static_cast<std::uint8_t>(std::lround(static_cast<double>(value) * 255.0 / static_cast<double>(maxval)));
    };

    const std::string header = "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<std::uint8_t> clean(header.begin(), header.end());
    clean.reserve(header.size() + count);
    if (plain) {
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint64_t value = 0;
            if (!in.number(value)) {
                return {};
            }
            clean.push_back(scaled(value));
        }
        return clean;
    }
    // One white-space byte ends the header.
    in.skip(1);
    if (in.left() < count * (wide ? 2 : 1)) {
        return {};
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t value =
            wide ? static_cast<std::uint64_t>(in.byte(2 * i)) * 256 + in.byte(2 * i + 1) : in.byte(i);
        clean.push_back(scaled(value));
    }
    return clean;
}
