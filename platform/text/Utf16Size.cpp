#include "platform/text/Utf16Size.h"

#include <cstring>

namespace Platform {

namespace {

// Sixteen bytes as one vector: the compiler's own vectors give SSE2 on x86-64 and NEON
// on ARM from the same code. Comparisons give -1 in each lane where they hold.
using Bytes = signed char __attribute__((vector_size(16)));
constexpr std::size_t WIDTH = sizeof(Bytes);
// A lane gains at most one an iteration, so a signed byte holds 127 of them.
constexpr std::size_t ROUNDS = 127;

// Units of one byte: a byte that is not a continuation byte starts a unit; a four-byte
// lead starts a surrogate pair, one more.
int UnitsOf(unsigned char c) noexcept { return ((c & 0xC0) != 0x80) + ((c & 0xF8) == 0xF0); }

std::int64_t SumOf(Bytes lanes) noexcept {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < WIDTH; ++i) sum += lanes[i];
    return sum;
}

}  // namespace

std::int64_t Utf16ByteCount(std::string_view utf8) noexcept {
    // As signed bytes continuation bytes (0x80-0xBF) are below -64 and four-byte leads
    // (0xF0-0xF7) from -16 to -9; each lane counts continuations less leads.
    std::int64_t fewer = 0;
    std::size_t i = 0;
    while (utf8.size() - i >= WIDTH) {
        Bytes lanes{};
        for (std::size_t round = 0; round < ROUNDS && utf8.size() - i >= WIDTH; ++round, i += WIDTH) {
            Bytes v;
            std::memcpy(&v, utf8.data() + i, WIDTH);
            lanes += ((v > -17) & (v < -8)) - (v < -64);
        }
        fewer += SumOf(lanes);
    }
    std::int64_t units = static_cast<std::int64_t>(i) - fewer;
    for (; i < utf8.size(); ++i) units += UnitsOf(static_cast<unsigned char>(utf8[i]));
    return units * 2;
}

}  // namespace Platform
