#include "platform/text/Utf16Size.h"

#include <cstring>

namespace Platform {

namespace {

constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;

// Units of one byte: a byte that is not a continuation byte starts a unit; a four-byte
// lead starts a surrogate pair, one more.
int UnitsOf(unsigned char c) noexcept { return ((c & 0xC0) != 0x80) + ((c & 0xF8) == 0xF0); }

// How many bytes of a mask of high bits are set: the multiplication adds the bytes up
// into the top one. Without a population-count instruction in the target, std::popcount
// is a library call per word.
int HighBitsSet(std::uint64_t mask) noexcept { return static_cast<int>(((mask >> 7) * 0x0101010101010101ULL) >> 56); }

}  // namespace

std::int64_t Utf16ByteCount(std::string_view utf8) noexcept {
    // Eight bytes at a time: shifting the word left by k brings bit 7-k of every byte to its
    // bit 7, so masks of the high bits classify all eight bytes at once.
    std::int64_t units = 0;
    std::size_t i = 0;
    for (; i + 8 <= utf8.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, utf8.data() + i, 8);
        if ((w & HIGH_BITS) == 0) {
            units += 8;
            continue;
        }
        const std::uint64_t continuation = w & ~(w << 1) & HIGH_BITS;
        const std::uint64_t lead4 = w & (w << 1) & (w << 2) & (w << 3) & ~(w << 4) & HIGH_BITS;
        units += 8 - HighBitsSet(continuation) + HighBitsSet(lead4);
    }
    for (; i < utf8.size(); ++i) units += UnitsOf(static_cast<unsigned char>(utf8[i]));
    return units * 2;
}

}  // namespace Platform
