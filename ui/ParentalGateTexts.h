#pragma once

#include <string>

namespace Kelvo::Framework::UI::ParentalGateTexts {

// The gate's sheet of the language files ("Languages/<CODE>_PARENTAL_GATE") and the keys its
// code looks up (the title and the answer key's caption are in its scene file).
inline constexpr const char* SHEET = "PARENTAL_GATE";
// With "{0}" and "{1}" for the factors' words.
inline constexpr const char* QUESTION = "QUESTION";
inline constexpr const char* WRONG_ANSWER = "WRONG_ANSWER";
inline constexpr const char* LOCKED = "LOCKED";

// The word for a factor: "NUMBER_4" to "NUMBER_9".
[[nodiscard]] inline std::string Number(int n) { return "NUMBER_" + std::to_string(n); }

}  // namespace Kelvo::Framework::UI::ParentalGateTexts
