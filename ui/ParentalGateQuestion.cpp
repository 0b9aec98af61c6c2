/*
 * Draws a multiplication at random and puts it into words from the language sheet.
 */
#include "ui/ParentalGateQuestion.h"

#include "localization/KelvoLanguage.h"
#include "platform/random/Random.h"
#include "ui/ParentalGateTexts.h"

#include <string_view>
#include <vector>

namespace Kelvo::Framework::UI {

namespace {

// The search resumes behind the inserted value, so a value that holds the placeholder itself
// cannot make the loop run forever.
void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

}  // namespace

// Lists the 36 ordered pairs of factors and leaves out those with the previous answer: after 4 x 9
// = 36, the pairs 9 x 4 and 6 x 6 go too and 33 remain. A default question answers 0, which no
// pair gives, so it excludes nothing.
ParentalGateQuestion ParentalGateQuestion::After(const ParentalGateQuestion& previous, Platform::Random& random) {
    std::vector<ParentalGateQuestion> choices;
    for (int a = LOWEST_FACTOR; a <= HIGHEST_FACTOR; ++a)
        for (int b = LOWEST_FACTOR; b <= HIGHEST_FACTOR; ++b)
            if (a * b != previous.answer()) choices.emplace_back(a, b);
    return choices[static_cast<std::size_t>(random.Range(0, static_cast<int>(choices.size())))];
}

std::string ParentalGateQuestion::Words() const {
    using Localization::KelvoLanguage;
    std::string text = KelvoLanguage::Get(ParentalGateTexts::QUESTION, ParentalGateTexts::SHEET);
    ReplaceAll(text, "{0}", KelvoLanguage::Get(ParentalGateTexts::Number(_first), ParentalGateTexts::SHEET));
    ReplaceAll(text, "{1}", KelvoLanguage::Get(ParentalGateTexts::Number(_second), ParentalGateTexts::SHEET));
    return text;
}

}  // namespace Kelvo::Framework::UI
