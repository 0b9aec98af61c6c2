/*
 * Checks text byte by byte and turns digit strings into numbers. IsPlainText builds on
 * IsValidUtf8, while Decimal and PlayerId apply the same strict parsing to two integer widths. Bad
 * input is reported by false or nullopt.
 */
#include "service/text/TextRules.h"

#include <charconv>
#include <cstdint>

namespace Service {

bool TextRules::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            point = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            point = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            point = c & 0x07u;
        } else {
            // Bytes 80 to BF only continue a character, C0 and C1 could only begin overlong forms,
            // and F5 upwards would pass U+10FFFF.
            return false;
        }
        // A character cut off at the end is refused here, before the loop below would read past
        // the text.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 0x29
            // = 0xE9.
            point = (point << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and points beyond U+10FFFF.
        if ((length == 3 && point < 0x800) || (length == 4 && (point < 0x10000 || point > 0x10FFFF)) ||
            (point >= 0xD800 && point <= 0xDFFF)) {
            // E0 80 AF, for example, decodes to 0x2F and is refused as overlong. Two-byte forms
            // need no such test, since C2 already starts at 0x80.
            return false;
        }
        i += length;
    }
    return true;
}

bool TextRules::IsPlainText(std::string_view text, std::size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes || !IsValidUtf8(text)) return false;
    if (text.front() == ' ' || text.back() == ' ') return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of longer characters are all 0x80 or more, so this test never hits part of one.
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::optional<int> TextRules::Decimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12a" is caught by the end
    // test and 3000000000 by the range error. It accepts a minus sign, hence the test for one.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-' || text.front() == '+') {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> TextRules::PlayerId(std::string_view text) {
    // Refusing the signs leaves 0 to 9223372036854775807. Leading zeros pass, so "007" and "7"
    // give the same id.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Service
