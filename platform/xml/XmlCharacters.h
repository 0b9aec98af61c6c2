#pragma once

#include <cstddef>
#include <string_view>

// XML 1.0's classes of characters, and the UTF-8 they are written in.
namespace Platform::Xml::XmlCharacters {

// One character read from UTF-8: `length` 0 when the bytes are no shortest-form UTF-8 of
// a scalar value (overlong forms, surrogates and anything past U+10FFFF are not).
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

[[nodiscard]] Decoded DecodeUtf8(std::string_view text, std::size_t at) noexcept;
// Writes `code` to `out` (room for four bytes), answering how many it wrote.
std::size_t EncodeUtf8(char32_t code, char* out) noexcept;

// Char: tab, line feed, carriage return and U+0020 on, less surrogates, U+FFFE and U+FFFF.
[[nodiscard]] constexpr bool IsChar(char32_t c) noexcept {
    if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
    return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

[[nodiscard]] constexpr bool IsBlank(char32_t c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

[[nodiscard]] constexpr bool IsNameStartChar(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

[[nodiscard]] constexpr bool IsNameChar(char32_t c) noexcept {
    if (c < 0x80) return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9');
    return IsNameStartChar(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

}  // namespace Platform::Xml::XmlCharacters
