/*
 * Checks which language the localization layer settles on when it starts, and what it reports when
 * it can't settle on one. The layer starts at the first lookup or query, so each test writes its
 * settings and sheets and sets the device's language before it touches KelvoLanguage. The result
 * is then read from the current language, the looked-up text, the logged errors and the stored
 * preference. The later tests narrow down which files make a language available, and what is left
 * when there are none or the settings can't be read.
 */
#include "LanguageFixture.h"
#include "localization/KelvoLanguage.h"

#include <gmock/gmock.h>

using namespace Kelvo::Framework::Localization;
using Platform::SystemLanguage;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// One start of the layer: the device's language and culture code, the settings, the languages that
// have a LOGIN_PANEL file, and the outcome. The errors are the complete list in order, so an empty
// list demands a silent start.
struct StartCase {
    const char* name;
    SystemLanguage device;
    const char* culture;
    bool useSystemLanguage;
    const char* defaultLangCode;
    std::vector<std::string> languagesWithFiles;
    LanguageCode expected;
    std::vector<std::string> errors;
};

class Availability : public Testing::LanguageFixture {};

// Takes only the parameter interface, since LanguageFixture already brings the test base.
class StartLanguage : public Testing::LanguageFixture, public ::testing::WithParamInterface<StartCase> {};

}  // namespace

TEST_P(StartLanguage, FollowsTheDeviceTheSettingsAndTheFiles) {
    const auto& c = GetParam();
    WriteSettings({"LOGIN_PANEL"}, c.useSystemLanguage, c.defaultLangCode);
    // Each sheet's title is its own language code, so the text looked up later tells which file
    // was really loaded, independently of what CurrentLanguage claims.
    for (const auto& code : c.languagesWithFiles) WriteSheet(code, "LOGIN_PANEL", {{"TITLE", code}});
    engine.system().systemLanguage = c.device;
    engine.system().cultureLanguage = c.culture;

    // This first call starts the layer. Everything above has to be in place by now, and the checks
    // below look at the result of that one start.
    EXPECT_EQ(KelvoLanguage::CurrentLanguage(), c.expected);
    EXPECT_EQ(KelvoLanguage::Get("TITLE"), LanguageCodeName(c.expected));
    EXPECT_THAT(Errors(), ElementsAreArray(c.errors));
    EXPECT_EQ(LastLanguagePreference(), LanguageCodeName(c.expected));
}

// The cases follow the order of choice: the device's language or a regional form of it, then the
// default, then the first language with files. German shows the whole path: DE has no file and is
// passed over without an error, EN as default fails with one, and ES is taken. An unknown device
// language goes by the culture code instead, and an unrecognised code such as "xx" is reported in
// capitals and counts as English, even though the default is ES. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Devices, StartLanguage,
    ::testing::Values(
        StartCase{"PortugueseTakesBrazilian",
                  SystemLanguage::Portuguese,
                  "pt",
                  true,
                  "EN",
                  {"ES", "PT_BR"},
                  LanguageCode::PT_BR,
                  {}},
        StartCase{
            "EnglishTakesBritish", SystemLanguage::English, "en", true, "ES", {"EN_GB", "ES"}, LanguageCode::EN_GB, {}},
        StartCase{"GermanFallsBackToTheFirstFiles",
                  SystemLanguage::German,
                  "de",
                  true,
                  "EN",
                  {"ES"},
                  LanguageCode::ES,
                  {"Could not switch from language N to EN", "Switched to ES instead"}},
        StartCase{"SystemLanguageOffTakesTheDefault",
                  SystemLanguage::Spanish,
                  "es",
                  false,
                  "fr",
                  {"ES", "FR"},
                  LanguageCode::FR,
                  {}},
        StartCase{"DeviceWithoutFilesTakesTheDefault",
                  SystemLanguage::French,
                  "fr",
                  true,
                  "ES",
                  {"EN", "ES"},
                  LanguageCode::ES,
                  {}},
        StartCase{"UnnamedDeviceLanguageAsksTheCulture",
                  SystemLanguage::Unknown,
                  "uk",
                  true,
                  "EN",
                  {"EN", "UK"},
                  LanguageCode::UK,
                  {}},
        StartCase{"InvariantCultureTakesTheDefault",
                  SystemLanguage::ChineseSimplified,
                  "iv",
                  true,
                  "ES",
                  {"EN", "ES"},
                  LanguageCode::ES,
                  {}},
        StartCase{"UnknownCultureCodeCountsAsEnglish",
                  SystemLanguage::Unknown,
                  "xx",
                  true,
                  "ES",
                  {"EN", "ES"},
                  LanguageCode::EN,
                  {"ERORR: There is no language: [XX]"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Availability goes by the text files of the first sheet title in the settings. DE has a file for
// the second sheet only and FR has a picture, so neither counts, while a sheet without entries is
// enough. The result comes back sorted, not in the order of writing.
TEST_F(Availability, OnlyTheDefaultSheetsFilesMakeALanguageAvailable) {
    WriteSettings({"LOGIN_PANEL", "REGISTER_PANEL"}, true, "ES");
    for (const char* code : {"UK", "ES", "PT_BR", "EN"}) WriteSheet(code, "LOGIN_PANEL", {});
    WriteSheet("DE", "REGISTER_PANEL", {});
    WriteResource("FR_LOGIN_PANEL.png", "not a text");
    EXPECT_THAT(KelvoLanguage::GetLanguages(), ElementsAre("EN", "ES", "PT_BR", "UK"));
}

// The five errors trace the calls. The first Get starts the layer, which gives up on EN with two
// errors, and then reports its own missing sheet. Has adds none, and the explicit switch to ES
// adds the last two. The later queries log nothing, so a failed start is not tried again, and no
// preference is stored.
TEST_F(Availability, WithoutAnyLanguageFileEverySwitchFailsAndNoTextExists) {
    WriteSettings({"LOGIN_PANEL"});
    engine.system().systemLanguage = SystemLanguage::German;

    EXPECT_EQ(KelvoLanguage::Get("TITLE"), "");
    EXPECT_FALSE(KelvoLanguage::Has("TITLE"));
    EXPECT_FALSE(KelvoLanguage::SwitchLanguage(LanguageCode::ES));
    EXPECT_EQ(KelvoLanguage::CurrentLanguage(), LanguageCode::N);
    EXPECT_THAT(KelvoLanguage::GetLanguages(), IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre("Could not switch from language N to EN",
                                      "Please verify that you have the file: Resources/Languages/EN",
                                      "The sheet with title \"LOGIN_PANEL\" does not exist!",
                                      "Could not switch from language N to ES",
                                      "Please verify that you have the file: Resources/Languages/ES"));
    EXPECT_EQ(LastLanguagePreference(), "<unset>");
}

// The EN file on disk does not help, because a file counts only through a title the settings list.
// The notice that nothing is available comes first in the log, ahead of the failed switch to the
// default.
TEST_F(Availability, WithoutSheetTitlesNoLanguageIsAvailable) {
    WriteResource("KelvoLocalizationSettings.json", R"({"sheetTitles":[]})");
    WriteSheet("EN", "LOGIN_PANEL", {});
    EXPECT_EQ(KelvoLanguage::Get("TITLE"), "");
    EXPECT_EQ(log.Lines().front(), (Testing::LogCapture::Line{Platform::LogLevel::Info, "None available"}));
    EXPECT_THAT(Errors(), ElementsAre("Could not switch from language N to EN",
                                      "Please verify that you have the file: Resources/Languages/EN",
                                      "The sheet with title \"\" does not exist!"));
}

// The error is only the start of the expected message, since the truncated and the mistyped record
// are followed by details this table leaves open.
struct BrokenRecord {
    const char* name;
    const char* text;  // null: no record at all
    const char* error;
};

class BrokenSettings : public Testing::LanguageFixture, public ::testing::WithParamInterface<BrokenRecord> {};

// The layer still answers: with the record's defaults, which name no sheet.
TEST_P(BrokenSettings, AreReportedAndLeaveNoLanguage) {
    // Null leaves the file out and an empty text writes an empty file, and the two are reported
    // differently: as missing and as unreadable.
    if (GetParam().text != nullptr) WriteResource("KelvoLocalizationSettings.json", GetParam().text);
    // A sound sheet is present, so the empty answer below can only come from the settings.
    WriteSheet("EN", "LOGIN_PANEL", {{"TITLE", "Hello"}});
    EXPECT_EQ(KelvoLanguage::Get("TITLE", "LOGIN_PANEL"), "");
    EXPECT_EQ(KelvoLanguage::CurrentLanguage(), LanguageCode::N);
    // Stops here if nothing was logged, because front() needs an element.
    ASSERT_FALSE(Errors().empty());
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(Errors().front().rfind(GetParam().error, 0), 0u) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Records, BrokenSettings,
    ::testing::Values(
        BrokenRecord{
            "Missing", nullptr,
            "The localization settings \"Languages/KelvoLocalizationSettings\" are missing: no language can be loaded"},
        BrokenRecord{"Empty", "",
                     "The localization settings \"Languages/KelvoLocalizationSettings\" are unreadable: empty text"},
        BrokenRecord{"Truncated", "{\"sheetTitles\":",
                     "The localization settings \"Languages/KelvoLocalizationSettings\" are unreadable: "},
        BrokenRecord{"WrongType", "{\"sheetTitles\":\"LOGIN_PANEL\"}",
                     "The localization settings \"Languages/KelvoLocalizationSettings\" are unreadable: "}),
    [](const auto& info) { return std::string(info.param.name); });
