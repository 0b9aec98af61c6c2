/*
 * Checks two small conversions from text: dates in their usual spellings, and locale names reduced
 * to a language code. Text that fits no date gives no value, whereas a locale without a language
 * still gives a code. There is no shared state, so a new form needs just one more row or line.
 */
#include "platform/system/DateTime.h"
#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>

using Platform::DateTime;

TEST(DateTimeParse, AcceptsTheCommonFormsAndRefusesImpossibleDates) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Time parts left out become zero and a fraction of a second is dropped, but both date
    // separators have to match. February 29 passes in 2024, a leap year, and fails in 2023.
    const Case cases[] = {
        {"2024-03-05 07:08:09", DateTime{2024, 3, 5, 7, 8, 9}},
        {"987-01-02 00:00:00", DateTime{987, 1, 2, 0, 0, 0}},
        {"2024-3-5 7:8:9", DateTime{2024, 3, 5, 7, 8, 9}},
        {"2024/03/05 23:59", DateTime{2024, 3, 5, 23, 59, 0}},
        {"2024-03-05T07:08:09.123", DateTime{2024, 3, 5, 7, 8, 9}},
        {"  2024-03-05  ", DateTime{2024, 3, 5, 0, 0, 0}},
        {"2024-02-29 12:00:00", DateTime{2024, 2, 29, 12, 0, 0}},
        {"2023-02-29 12:00:00", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-03-05 24:00:00", std::nullopt},
        {"2024-03-05 07:60", std::nullopt},
        {"2024-03/05", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
        {"2024-03-05 07:08:09 extra", std::nullopt},
        {"0-01-01", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
}

TEST(SystemInfoTest, CultureComesFromTheLocaleName) {
    EXPECT_EQ(Platform::SystemInfo::CultureFromLocale("es_ES.UTF-8"), "es");
    EXPECT_EQ(Platform::SystemInfo::CultureFromLocale("uk_UA"), "uk");
    // Locales that name no language give iv, the code of the invariant culture; an encoding suffix
    // makes no difference.
    EXPECT_EQ(Platform::SystemInfo::CultureFromLocale("C.UTF-8"), "iv");
    EXPECT_EQ(Platform::SystemInfo::CultureFromLocale("POSIX"), "iv");
    EXPECT_EQ(Platform::SystemInfo::CultureFromLocale(""), "iv");
    EXPECT_EQ(Platform::SystemLanguageFromIso("uk"), Platform::SystemLanguage::Ukrainian);
    EXPECT_EQ(Platform::SystemLanguageFromIso("xx"), Platform::SystemLanguage::Unknown);
}
