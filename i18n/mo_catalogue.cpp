/*
 * Reads a little-endian .mo catalogue where it lies in memory. The constructor checks the magic
 * word and takes the entry count and the offsets of the original and translation tables from the
 * header. find scans the originals one by one and then takes the form from the translation at the
 * same index. Every read goes through word, which yields 0 past the end, and through entry, which
 * rejects a string without its NUL inside the bytes. A damaged catalogue therefore gives
 * fallbacks.
 */
#include "mo_catalogue.h"

#include <cstring>

namespace {

constexpr std::uint32_t moMagic = 0x950412de;
constexpr std::size_t headerSize = 20;

} // namespace

MoCatalogue::MoCatalogue(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size)
{
    // With size_ at 0, every later word returns 0 and count_ stays 0, so find returns the fallback
    // for every text.
    if (size < headerSize || word(0) != moMagic) {
        size_ = 0;
        return;
    }
    count_ = word(8);
    originals_ = word(12);
    translations_ = word(16);
}

std::uint32_t MoCatalogue::word(std::size_t offset) const
{
    if (offset + 4 > size_) {
        return 0;
    }
    return static_cast<std::uint32_t>(bytes_[offset]) | static_cast<std::uint32_t>(bytes_[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes_[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes_[offset + 3]) << 24;
}

const char* MoCatalogue::entry(std::uint32_t table, std::uint32_t index, std::uint32_t& length) const
{
    // Each table entry is two words, length then offset. Entry 3 of a table at 28 sits at 52, with
    // its offset at 56.
    const std::size_t at = static_cast<std::size_t>(table) + 8 * static_cast<std::size_t>(index);
    length = word(at);
    const std::uint32_t offset = word(at + 4);
    // The string and its closing NUL lie within the catalogue.
    if (static_cast<std::size_t>(offset) + length >= size_ || bytes_[offset + length] != '\0') {
        return nullptr;
    }
    return reinterpret_cast<const char*>(bytes_ + offset);
}

const char* MoCatalogue::find(const char* original, const char* fallback, std::size_t count) const
{
    for (std::uint32_t i = 0; i < count_; ++i) {
        std::uint32_t length = 0;
        const char* key = entry(originals_, i, length);
        // A plural's key is "singular\0plural": strcmp stops at the first NUL.
        if (key == nullptr || std::strcmp(key, original) != 0) {
            continue;
        }
        const char* forms = entry(translations_, i, length);
        if (forms == nullptr || length == 0) {
            return fallback;
        }
        if (count == 1) {
            return forms;
        }
        // Plural forms are separated by NUL. For "Datei\0Dateien" (length 13), first is 5, which
        // is below 13, so the second form is returned. A translation with a single form gives that
        // form for every count.
        const std::size_t first = std::strlen(forms);
        return first < length ? forms + first + 1 : forms;
    }
    return fallback;
}
