/*
 * Pins the mapping between language codes, their names and the platform's system languages. The
 * first test goes from number to name and back through an exact-case lookup. The second uses the
 * settings' lookup, which accepts any case and logs an error when it falls back to English. The
 * third maps what a device reports, with N as the answer when nothing matches.
 */
#include "localization/KelvoLanguage.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Kelvo::Framework::Localization;
using Platform::SystemLanguage;

TEST(LanguageCode, NamesFollowTheValuesAndReadBack) {
    const std::pair<LanguageCode, const char*> known[] = {
        {LanguageCode::N, "N"},         {LanguageCode::AR_SA, "AR_SA"}, {LanguageCode::EN, "EN"},
        {LanguageCode::EN_GB, "EN_GB"}, {LanguageCode::ES, "ES"},       {LanguageCode::PT_BR, "PT_BR"},
        {LanguageCode::UK, "UK"},       {LanguageCode::ZU, "ZU"},
    };
    // Runs parallel to known: the code at index i must have the number at index i, so ES must stay
    // 57 and UK 189.
    const int values[] = {0, 6, 44, 51, 57, 148, 189, 204};
    for (std::size_t i = 0; i < std::size(known); ++i) {
        EXPECT_EQ(static_cast<int>(known[i].first), values[i]);
        EXPECT_EQ(LanguageCodeName(known[i].first), known[i].second);
    }
    for (int value = 0; value < LANGUAGE_CODE_COUNT; ++value)
        EXPECT_EQ(LanguageCodeFromName(LanguageCodeName(static_cast<LanguageCode>(value))),
                  static_cast<LanguageCode>(value));
    // A number that has no name comes out as its decimal digits, not as an empty text.
    EXPECT_EQ(LanguageCodeName(static_cast<LanguageCode>(300)), "300");
    EXPECT_FALSE(LanguageCodeFromName("es"));
}

class LanguageEnum : public Testing::EngineFixture {};

TEST_F(LanguageEnum, ReadsAnyCaseAndFallsBackToEnglishWithAnError) {
    EXPECT_EQ(KelvoLocalizationSettings::GetLanguageEnum("es"), LanguageCode::ES);
    EXPECT_EQ(KelvoLocalizationSettings::GetLanguageEnum("pt_Br"), LanguageCode::PT_BR);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(KelvoLocalizationSettings::GetLanguageEnum("xx"), LanguageCode::EN);
    EXPECT_EQ(KelvoLocalizationSettings::GetLanguageEnum(""), LanguageCode::EN);
    // The message holds the name after upper-casing, so "xx" is reported as XX. The two lookups
    // that matched left no line before these.
    EXPECT_THAT(log.Lines(),
                ::testing::ElementsAre(
                    Testing::LogCapture::Line{Platform::LogLevel::Error, "ERORR: There is no language: [XX]"},
                    Testing::LogCapture::Line{Platform::LogLevel::Error, "ERORR: There is no language: []"}));
}

TEST(LanguageNameToCode, MapsTheDevicesLanguagesAndNothingElse) {
    EXPECT_EQ(KelvoLanguage::LanguageNameToCode(SystemLanguage::Spanish), LanguageCode::ES);
    EXPECT_EQ(KelvoLanguage::LanguageNameToCode(SystemLanguage::Ukrainian), LanguageCode::UK);
    EXPECT_EQ(KelvoLanguage::LanguageNameToCode(SystemLanguage::SerboCroatian), LanguageCode::SH);
    EXPECT_EQ(KelvoLanguage::LanguageNameToCode(SystemLanguage::Hebrew), LanguageCode::HE);
    for (auto none : {SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional, SystemLanguage::Unknown})
        EXPECT_EQ(KelvoLanguage::LanguageNameToCode(none), LanguageCode::N);
}
