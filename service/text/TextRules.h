#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Service {

// Checks on the text fields that people type: names, answers, ages.
class TextRules {
public:
    // Valid UTF-8 of 1 to maxBytes bytes, without control characters and without blanks
    // at either end (a name that differs from another only there would look the same).
    [[nodiscard]] static bool IsPlainText(std::string_view text, std::size_t maxBytes);
    // One or more decimal digits and nothing else, within int range.
    [[nodiscard]] static std::optional<int> Decimal(std::string_view text);
    // A player id: decimal digits within 63 bits.
    [[nodiscard]] static std::optional<std::int64_t> PlayerId(std::string_view text);
};

}  // namespace Service
