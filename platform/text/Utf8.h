#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF, no
// sequence cut short.
[[nodiscard]] bool IsValidUtf8(std::string_view text) noexcept;

// Characters of UTF-8 text: a lead byte starts one, continuation bytes (10xxxxxx) do not.
[[nodiscard]] inline std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0u) != 0x80u ? 1 : 0;
    return n;
}

// Removes the last character (all its bytes); nothing for an empty text.
inline void Utf8PopBack(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0u) != 0x80u) break;
    }
}

// The first `count` characters of `text`.
[[nodiscard]] inline std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u && chars++ == count) return text.substr(0, i);
    }
    return text;
}

}  // namespace Platform
