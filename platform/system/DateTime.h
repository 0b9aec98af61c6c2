#pragma once

#include <compare>
#include <optional>
#include <string_view>

namespace Platform {

// A local calendar date and time to the second.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const DateTime&) const = default;

    [[nodiscard]] bool IsValid() const noexcept;
    // The general date parser: "Y-M-D" or "Y/M/D", optionally followed by " " or "T" and
    // "H:M" or "H:M:S" (a fraction of a second is accepted and dropped), surrounding
    // blanks allowed. Anything else, or an impossible date, is no date.
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);
};

}  // namespace Platform
