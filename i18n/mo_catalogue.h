#pragma once

#include <cstddef>
#include <cstdint>

// A GNU .mo catalogue in memory, as msgfmt writes it (little-endian). Its
// plural forms are taken to be English's and German's: one for 1, one for
// every other count.
class MoCatalogue {
public:
    MoCatalogue() = default;
    // An empty catalogue when the bytes are no .mo file.
    MoCatalogue(const unsigned char* bytes, std::size_t size);

    // The translation of original (for plurals, its singular) for count, or
    // fallback when there is none.
    const char* find(const char* original, const char* fallback, std::size_t count) const;

private:
    std::uint32_t word(std::size_t offset) const;
    // The string a table entry points at, or nullptr when it lies outside.
    const char* entry(std::uint32_t table, std::uint32_t index, std::uint32_t& length) const;

    const unsigned char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::uint32_t count_ = 0;
    std::uint32_t originals_ = 0;
    std::uint32_t translations_ = 0;
};
