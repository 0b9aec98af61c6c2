/*
 * Appends text to a string as a quoted JSON string, whatever bytes it holds. Valid UTF-8 takes a
 * path that skips eight bytes at a time and copies whole runs between escapes; other text goes
 * character by character, with U+FFFD in place of each ill-formed sequence. Both paths use the
 * same escape test and escape writer.
 */
#include "platform/json/JsonString.h"

#include "platform/text/Utf8.h"

#include <cstdint>
#include <cstring>

namespace Platform::Json {

namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";
constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101ULL;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;

// The byte must be unsigned: as a signed char, 0x80 and above would be negative and count as
// control characters.
bool NeedsEscape(unsigned char c) noexcept { return c < 0x20 || c == '"' || c == '\\'; }

// Eight bytes at a time: true when any of them is below 0x20, a quote or a backslash.
// Bytes of multi-byte UTF-8 characters never match.
bool WordNeedsEscape(const char* p) noexcept {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    // A byte's high bit comes up when its subtraction borrows; masking with ~word drops bytes that
    // had it already. A borrow can wrongly mark the next byte, but only above a real match, so the
    // answer for the whole word stays exact. For a quote, 0x22 ^ 0x22 is 0, and 0 - 1 gives 0xFF.
    const std::uint64_t control = (word - EVERY_BYTE * 0x20) & ~word;
    const std::uint64_t quote = word ^ (EVERY_BYTE * '"');
    const std::uint64_t backslash = word ^ (EVERY_BYTE * '\\');
    const std::uint64_t quoteZero = (quote - EVERY_BYTE) & ~quote;
    const std::uint64_t backslashZero = (backslash - EVERY_BYTE) & ~backslash;
    return ((control | quoteZero | backslashZero) & HIGH_BITS) != 0;
}

void AppendEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\b': out += "\\b"; return;
        case '\f': out += "\\f"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: {
            constexpr char HEX[] = "0123456789abcdef";
            const char escape[] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 0xF]};
            out.append(escape, sizeof escape);
        }
    }
}

// Text known to be valid UTF-8: copy runs that need no escape in one piece.
void AppendEscaped(std::string& out, std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* run = p;
    while (true) {
        while (end - p >= 8 && !WordNeedsEscape(p)) {
            p += 8;
        }
        // Finds the exact byte in a word that matched, and covers a tail shorter than eight bytes.
        while (p != end && !NeedsEscape(static_cast<unsigned char>(*p))) {
            ++p;
        }
        out.append(run, static_cast<std::size_t>(p - run));
        if (p == end) {
            return;
        }
        AppendEscape(out, static_cast<unsigned char>(*p));
        run = ++p;
    }
}

struct Sequence {
    std::size_t length;  // of the character, or of the maximal subpart when ill-formed
    bool wellFormed;
};

// The UTF-8 sequence starting at the non-ASCII byte `p[0]` (Unicode table 3-7).
Sequence ScanSequence(const unsigned char* p, const unsigned char* end) noexcept {
    const unsigned char lead = p[0];
    std::size_t continuations = 0;
    // These bounds hold for the second byte only. The narrower ones keep out overlong forms (E0,
    // F0), surrogates (ED) and values above U+10FFFF (F4).
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i <= continuations; ++i) {
        if (p + i == end || p[i] < low || p[i] > high) {
            // The byte that broke the sequence is not counted, so it is scanned again on its own:
            // E2 82 41 gives length 2, one U+FFFD, then the letter A.
            return {i, false};
        }
        low = 0x80;
        high = 0xBF;
    }
    return {continuations + 1, true};
}

void AppendRepaired(std::string& out, std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p != end) {
        if (*p < 0x80) {
            if (NeedsEscape(*p)) {
                AppendEscape(out, *p);
            } else {
                out += static_cast<char>(*p);
            }
            ++p;
            continue;
        }
        const Sequence sequence = ScanSequence(p, end);
        if (sequence.wellFormed) {
            out.append(reinterpret_cast<const char*>(p), sequence.length);
        } else {
            out += REPLACEMENT_CHARACTER;
        }
        p += sequence.length;
    }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    if (IsValidUtf8(text)) {
        AppendEscaped(out, text);
    } else {
        AppendRepaired(out, text);
    }
    out += '"';
}

}  // namespace Platform::Json
