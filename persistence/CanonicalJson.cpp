#include "persistence/CanonicalJson.h"

#include <cstring>

namespace Kelvo::Framework::Managers::CanonicalJson {

namespace {

constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101ULL;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;

bool Special(unsigned char c) noexcept { return c < 0x20 || c == '"' || c == '\\'; }

// Eight bytes at a time: true when any of them is below 0x20, a quote or a backslash.
bool WordHasSpecial(const char* p) noexcept {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t control = (word - EVERY_BYTE * 0x20) & ~word;
    const std::uint64_t quote = word ^ (EVERY_BYTE * '"');
    const std::uint64_t backslash = word ^ (EVERY_BYTE * '\\');
    const std::uint64_t quoteZero = (quote - EVERY_BYTE) & ~quote;
    const std::uint64_t backslashZero = (backslash - EVERY_BYTE) & ~backslash;
    return ((control | quoteZero | backslashZero) & HIGH_BITS) != 0;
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

bool Cursor::Skip(std::string_view expected) noexcept {
    if (static_cast<std::size_t>(end - at) < expected.size() || std::memcmp(at, expected.data(), expected.size()) != 0)
        return false;
    at += expected.size();
    return true;
}

bool String(Cursor& cursor) noexcept {
    if (!cursor.Skip("\"")) return false;
    while (true) {
        while (cursor.end - cursor.at >= 8 && !WordHasSpecial(cursor.at)) cursor.at += 8;
        while (cursor.at != cursor.end && !Special(static_cast<unsigned char>(*cursor.at))) ++cursor.at;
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
