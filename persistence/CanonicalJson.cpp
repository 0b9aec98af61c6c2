#include "persistence/CanonicalJson.h"

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Kelvo::Framework::Managers::CanonicalJson {

namespace {

bool Special(unsigned char c) noexcept { return c < 0x20 || c == '"' || c == '\\'; }

// Sixteen bytes as one vector (SSE2 on x86-64, NEON on ARM); a comparison gives all ones
// in each lane where it holds.
using Bytes = unsigned char __attribute__((vector_size(16)));
using Signed = signed char __attribute__((vector_size(16)));
constexpr std::size_t WIDTH = sizeof(Bytes);

// Bit i set where lane i of a comparison's result holds.
unsigned BitsOf(Signed lanes) noexcept {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(lanes)));
#else
    unsigned bits = 0;
    for (std::size_t i = 0; i < WIDTH; ++i) bits |= (lanes[i] != 0 ? 1u : 0u) << i;
    return bits;
#endif
}

constexpr Signed LANE = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Of the sixteen bytes at `p`: where they are below 0x20, a quote or a backslash, and per
// lane how many UTF-16 units fewer than bytes it makes (1 for a continuation byte, -1 for
// a four-byte lead).
struct Chunk {
    unsigned special;
    Signed fewer;

    explicit Chunk(const char* p) noexcept {
        Bytes v;
        std::memcpy(&v, p, WIDTH);
        special = BitsOf(reinterpret_cast<Signed>((v < 0x20) | (v == '"') | (v == '\\')));
        fewer = reinterpret_cast<Signed>((v & 0xF8) == 0xF0) - reinterpret_cast<Signed>((v & 0xC0) == 0x80);
    }
};

// Sums the lanes of chunks; a lane moves by at most one a chunk, so a signed byte holds
// 127 of them before the sum is taken.
class FewerUnits {
public:
    explicit FewerUnits(Cursor& cursor) noexcept : _cursor(cursor) {}
    FewerUnits(const FewerUnits&) = delete;
    FewerUnits& operator=(const FewerUnits&) = delete;
    ~FewerUnits() { Flush(); }

    // The first `count` lanes of the chunk.
    void Add(const Chunk& chunk, std::size_t count = WIDTH) noexcept {
        _lanes += count >= WIDTH ? chunk.fewer : chunk.fewer & (LANE < static_cast<signed char>(count));
        if (++_rounds == 127) Flush();
    }
    void AddByte(unsigned char c) noexcept { _cursor.fewerUtf16Units += ((c & 0xC0) == 0x80) - ((c & 0xF8) == 0xF0); }

private:
    void Flush() noexcept {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < WIDTH; ++i) sum += _lanes[i];
        _cursor.fewerUtf16Units += sum;
        _lanes = Signed{};
        _rounds = 0;
    }

    Cursor& _cursor;
    Signed _lanes{};
    int _rounds = 0;
};

int LowerHex(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The writer's escapes: a short one where JSON has it, else \u00xx in lower case, and
// only for characters that must be escaped.
bool Escape(Cursor& cursor) noexcept {
    if (cursor.end - cursor.at < 2) return false;
    switch (cursor.at[1]) {
        case '"':
        case '\\':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't': cursor.at += 2; return true;
        case 'u': break;
        default: return false;
    }
    if (cursor.end - cursor.at < 6 || cursor.at[2] != '0' || cursor.at[3] != '0') return false;
    const int high = LowerHex(cursor.at[4]);
    const int low = LowerHex(cursor.at[5]);
    if (high < 0 || high > 1 || low < 0) return false;
    const int c = high * 16 + low;
    if (c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t') return false;
    cursor.at += 6;
    return true;
}

}  // namespace

// Saved games hold JSON in strings, so escapes come every few bytes: the special bytes of
// sixteen are found at once and visited by their bits, and the UTF-16 count is taken on
// the same load.
bool String(Cursor& cursor) noexcept {
    if (!cursor.Skip("\"")) return false;
    FewerUnits fewer(cursor);
    const char* p = cursor.at;
    while (static_cast<std::size_t>(cursor.end - p) >= WIDTH) {
        const Chunk chunk(p);
        unsigned special = chunk.special;
        while (special != 0) {
            const char* const s = p + std::countr_zero(special);
            if (*s == '"') {
                fewer.Add(chunk, static_cast<std::size_t>(s - p));
                cursor.at = s + 1;
                return true;
            }
            cursor.at = s;
            if (*s != '\\' || !Escape(cursor)) return false;
            const auto past = static_cast<std::size_t>(cursor.at - p);
            if (past >= WIDTH) break;
            special &= ~0u << past;
        }
        // An escape is ASCII, so counting over it changes nothing.
        fewer.Add(chunk);
        p = cursor.at > p + WIDTH ? cursor.at : p + WIDTH;
    }
    cursor.at = p;
    while (cursor.at != cursor.end) {
        const auto c = static_cast<unsigned char>(*cursor.at);
        if (c == '"') {
            ++cursor.at;
            return true;
        }
        if (Special(c)) {
            if (c != '\\' || !Escape(cursor)) return false;
            continue;
        }
        fewer.AddByte(c);
        ++cursor.at;
    }
    return false;
}

// As std::to_chars writes it: no plus sign, no leading zero, no "-0", nothing after the digits.
bool Integer(Cursor& cursor, std::int64_t min, std::uint64_t max) noexcept {
    const bool negative = cursor.Skip("-");
    const char* const first = cursor.at;
    std::uint64_t magnitude = 0;
    while (cursor.at != cursor.end && *cursor.at >= '0' && *cursor.at <= '9') {
        const auto digit = static_cast<std::uint64_t>(*cursor.at - '0');
        if (magnitude > (UINT64_MAX - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
        ++cursor.at;
    }
    const auto digits = cursor.at - first;
    if (digits == 0 || (*first == '0' && (digits > 1 || negative))) return false;
    if (cursor.at != cursor.end && (*cursor.at == '.' || *cursor.at == 'e' || *cursor.at == 'E')) return false;
    if (!negative) return magnitude <= max;
    // |min| without overflowing: -(min + 1) + 1.
    return min < 0 && magnitude <= static_cast<std::uint64_t>(-(min + 1)) + 1;
}

}  // namespace Kelvo::Framework::Managers::CanonicalJson
