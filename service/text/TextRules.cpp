/*
 * Accepts or refuses text exactly as typed, with no trimming or correcting. The number readers
 * must consume the whole text, and give nothing rather than part of a value.
 */
#include "service/text/TextRules.h"

#include "platform/text/Utf8.h"

#include <charconv>

namespace Service {

bool TextRules::IsPlainText(std::string_view text, std::size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes || !Platform::IsValidUtf8(text)) return false;
    // The empty check above is what makes front() and back() valid here.
    if (text.front() == ' ' || text.back() == ' ') return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::optional<int> TextRules::Decimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at a non-digit, so "12a" shows only in `end`; it also takes a
    // minus, so "-0" needs the sign check.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-' || text.front() == '+') {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> TextRules::PlayerId(std::string_view text) {
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Service
