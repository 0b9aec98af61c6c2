#pragma once

#include <string>

namespace Kelvo::Framework::UI::ParentalGateTexts {

// The gate's sheet of the language files ("Languages/<CODE>_PARENTAL_GATE") and its keys.
inline constexpr const char* SHEET = "PARENTAL_GATE";
inline constexpr const char* TITLE = "TITLE";
// With "{0}" and "{1}" for the factors' words.
inline constexpr const char* QUESTION = "QUESTION";
inline constexpr const char* WRONG_ANSWER = "WRONG_ANSWER";
inline constexpr const char* LOCKED = "LOCKED";
inline constexpr const char* ANSWER_BUTTON = "ANSWER_BUTTON";

// The word for a factor: "NUMBER_4" to "NUMBER_9".
[[nodiscard]] inline std::string Number(int n) { return "NUMBER_" + std::to_string(n); }

}  // namespace Kelvo::Framework::UI::ParentalGateTexts
