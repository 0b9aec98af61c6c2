#include "persistence/CanonicalJson.h"

#include <bit>
#include <cstring>

namespace Kelvo::Framework::Managers::CanonicalJson {

namespace {

bool Special(unsigned char c) noexcept { return c < 0x20 || c == '"' || c == '\\'; }

// Sixteen bytes as one vector (SSE2 on x86-64, NEON on ARM); a comparison gives all ones
// in each lane where it holds, so the first special byte is the lowest set byte.
using Bytes = unsigned char __attribute__((vector_size(16)));
using Halves = std::uint64_t __attribute__((vector_size(16)));
constexpr std::size_t WIDTH = sizeof(Bytes);

// The first byte at or after `p` that is below 0x20, a quote or a backslash, or `end`.
const char* NextSpecial(const char* p, const char* end) noexcept {
    for (; static_cast<std::size_t>(end - p) >= WIDTH; p += WIDTH) {
        Bytes v;
        std::memcpy(&v, p, WIDTH);
        const auto special = reinterpret_cast<Halves>((v < 0x20) | (v == '"') | (v == '\\'));
        if (special[0] != 0) return p + std::countr_zero(special[0]) / 8;
        if (special[1] != 0) return p + 8 + std::countr_zero(special[1]) / 8;
    }
    while (p != end && !Special(static_cast<unsigned char>(*p))) ++p;
    return p;
}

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

bool String(Cursor& cursor) noexcept {
    if (!cursor.Skip("\"")) return false;
    while (true) {
        cursor.at = NextSpecial(cursor.at, cursor.end);
        if (cursor.at == cursor.end) return false;
        if (*cursor.at == '"') {
            ++cursor.at;
            return true;
        }
        if (*cursor.at != '\\' || !Escape(cursor)) return false;
    }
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
