/*
 * Feeds typed ages to the static RegisterPanel::AgeError, where no value means accepted and
 * otherwise the result names the rule broken.
 */
#include "accounts/RegisterPanel.h"

#include <gtest/gtest.h>

using Kelvo::Framework::UI::RegisterPanel;

TEST(RegisterAge, EachTextEarnsItsEntry) {
    // Being a number is checked before length: "abc" and "9999999999" are too long as well, yet
    // get the number error. Length counts characters, so "05" passes with two and "+12" fails with
    // three. " 3" fits the length but reads as 3, below the lowest accepted 4.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"", std::nullopt},
        {"4", std::nullopt},
        {"05", std::nullopt},
        {"99", std::nullopt},
        {"7", std::nullopt},
        {"abc", "ERROR_VALID_INT_AGE"},
        {"4a", "ERROR_VALID_INT_AGE"},
        {"+", "ERROR_VALID_INT_AGE"},
        {"9999999999", "ERROR_VALID_INT_AGE"},  // no 32-bit number
        {"٧", "ERROR_VALID_INT_AGE"},           // a digit, but not a decimal one of ASCII
        {"123", "ERROR_LENGTH_AGE"},
        {" 7 ", "ERROR_LENGTH_AGE"},  // blanks are read, and counted
        {"+12", "ERROR_LENGTH_AGE"},
        {"3", "ERROR_RANGE_AGE"},
        {"-5", "ERROR_RANGE_AGE"},
        {"0", "ERROR_RANGE_AGE"},
        {" 3", "ERROR_RANGE_AGE"},
    };
    for (const auto& [text, entry] : cases) EXPECT_EQ(RegisterPanel::AgeError(text), entry) << "'" << text << "'";
}
