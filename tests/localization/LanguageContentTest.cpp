/*
 * Checks the language files that ship with the app against what the code asks of them. The fixture
 * starts an engine on the real resource folder with an empty data directory, and the static
 * KelvoLanguage then reads through that engine. Most tests go through KelvoLanguage as the panels
 * do, while the comparison of key sets parses the files directly and so also covers keys that no
 * list here names. A text, key, sheet or language changed in the resources may need the same
 * change in the tables and lists below.
 */
#include "localization/KelvoLanguage.h"
#include "localization/LanguageFileReader.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <set>

using namespace Kelvo::Framework::Localization;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The keys the start-up's panels and the parental gate look up, and every message key the
// service answers with.
const std::map<std::string, std::vector<std::string>> REQUIRED_KEYS{
    {"LOGIN_PANEL",
     {"LOGING_IN_POPUP_MESSAGE", "ERROR_NO_INTERNET", "MSG_200", "MSG_201", "MSG_202", "MSG_203", "UPDATE_TITLE",
      "UPDATE_BUTTON", "UPDATE_LATER_BUTTON", "TROPHIES_TITLE", "TROPHIES_CLOSE_BUTTON",
      // a way on without an account, and what the form misses
      "PLAY_WITHOUT_ACCOUNT_BUTTON", "MISSING_USERNAME", "MISSING_PASSWORD"}},
    {"REGISTER_PANEL",
     {"PASSWORD", "ERROR_SAME_NAME_PASSWORD", "ERROR_LENGTH_AGE", "ERROR_RANGE_AGE", "ERROR_VALID_INT_AGE",
      "ERROR_NO_INTERNET", "MSG_300", "MSG_301", "MSG_302", "MSG_303", "MSG_304",
      // the captions of the registration and terms panels
      "TITLE", "USERNAME", "CONFIRM_PASSWORD", "SECURITY_QUESTION", "ANSWER", "AGE", "ACCEPT_PRIVACY_POLICY",
      "READ_PRIVACY_POLICY", "REGISTER_BUTTON", "BACK_BUTTON", "TERMS_TAB", "PRIVACY_TAB", "FULL_TERMS_BUTTON",
      "FULL_PRIVACY_BUTTON", "CLOSE_BUTTON",
      // what the form misses
      "MISSING_USERNAME", "MISSING_PASSWORD", "MISSING_CONFIRM_PASSWORD", "MISSING_QUESTION", "MISSING_ANSWER",
      "MISSING_AGE", "MISSING_PRIVACY_POLICY"}},
    {"PASSWORD_RESET_PANEL",
     {"POPUP_MESSAGE_FIND_USER", "POPUP_MESSAGE_VERIFYING", "POPUP_MESSAGE_SENDING_NEW_PASSWORD", "ERROR_806",
      "ERROR_NO_INTERNET", "MSG_800", "MSG_801", "MSG_802", "MSG_803", "MSG_804", "MSG_805", "MSG_806", "MSG_807",
      "MSG_808", "MSG_900", "MSG_901", "MSG_902",
      // the captions of the recovery panels
      "TITLE", "USERNAME", "FIND_USER_BUTTON", "CLOSE_BUTTON", "METHOD1_TITLE", "CHOOSE_QUESTION", "CHOOSE_ANSWER",
      "METHOD2_TITLE", "CONTINUE_BUTTON", "NEW_PASSWORD_TITLE", "NEW_PASSWORD", "CONFIRM_NEW_PASSWORD",
      "SAVE_PASSWORD_BUTTON",
      // what a step misses
      "MISSING_QUESTION", "MISSING_ANSWER"}},
    {"PARENTAL_GATE",
     {"TITLE", "QUESTION", "WRONG_ANSWER", "LOCKED", "ANSWER_BUTTON", "NUMBER_4", "NUMBER_5", "NUMBER_6", "NUMBER_7",
      "NUMBER_8", "NUMBER_9"}},
};

// The app's own resource folder, as shipped, on a device that reports no language.
class LanguageContent : public ::testing::Test {
protected:
    // The body runs once the engine member exists and before a test makes its first lookup, so no
    // earlier choice of language has to be undone.
    LanguageContent() {
        engine.system().systemLanguage = Platform::SystemLanguage::Unknown;
        engine.system().cultureLanguage = "iv";
    }

    Testing::TempDir dataDir;
    // The order of the members matters: the engine needs the path of the directory declared above
    // it, and the capture below needs the engine's log. They are destroyed in reverse, so neither
    // outlives what it uses.
    Platform::Engine engine{Platform::EngineConfig{dataDir.path(), Platform::Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
};

}  // namespace

// Both lists are compared in order, so moving a language or a sheet in the settings fails here as
// surely as adding one.
TEST_F(LanguageContent, ShipsFiveLanguagesInFourSheets) {
    EXPECT_THAT(KelvoLanguage::GetLanguages(), ElementsAre("EN", "ES", "FR", "PT_BR", "UK"));
    EXPECT_THAT(*KelvoLanguage::settings().sheetTitles,
                ElementsAre("LOGIN_PANEL", "REGISTER_PANEL", "PASSWORD_RESET_PANEL", "PARENTAL_GATE"));
}

TEST_F(LanguageContent, EveryLanguageHoldsEveryKeyThePanelsAndTheServiceUse) {
    for (const auto& code : KelvoLanguage::GetLanguages()) {
        // Stops at a language that cannot be switched to, since lookups after that would say
        // nothing about it.
        ASSERT_TRUE(KelvoLanguage::SwitchLanguage(code)) << code;
        for (const auto& [sheet, keys] : REQUIRED_KEYS)
            for (const auto& key : keys) {
                EXPECT_TRUE(KelvoLanguage::Has(key, sheet)) << code << " " << sheet << " " << key;
                // A key may be present with nothing in it, which Has alone would let through.
                EXPECT_FALSE(KelvoLanguage::Get(key, sheet).empty()) << code << " " << sheet << " " << key;
            }
    }
    // Looked at after all languages are through, so a message logged while loading or looking up
    // in any of them fails the test.
    EXPECT_THAT(log.Texts(), IsEmpty());
}

TEST_F(LanguageContent, EveryLanguageHasTheSameKeysInEachSheet) {
    const auto& resources = engine.resources();
    for (const auto& sheet : *KelvoLanguage::settings().sheetTitles) {
        // Holds the keys of the first language in the list, against which the others are measured;
        // it starts anew for each sheet.
        std::optional<std::set<std::string>> first;
        for (const auto& code : KelvoLanguage::GetLanguages()) {
            LanguageSheet entries;
            const auto text = resources.LoadText("Languages/" + code + "_" + sheet);
            ASSERT_TRUE(text) << code << " " << sheet;
            // ReadEntries answers with an error when it fails, so false means the whole sheet was
            // read.
            ASSERT_FALSE(LanguageFileReader::ReadEntries(*text, entries)) << code << " " << sheet;
            std::set<std::string> keys;
            for (const auto& [key, value] : entries) keys.insert(key);
            if (!first) first = keys;
            // Equality works both ways: a key missing from a translation fails, and so does one
            // that the first language lacks.
            EXPECT_EQ(keys, *first) << code << " " << sheet;
        }
    }
}

// The registration panel picks its built-in question texts by this label's exact text.
TEST_F(LanguageContent, TheWordForPasswordSelectsTheRegistrationQuestions) {
    // The comparison is exact, down to case and accents, so a reworded label in a sheet has to be
    // matched wherever its text is used to choose the questions.
    const std::pair<const char*, const char*> words[] = {
        {"ES", "Contraseña"}, {"FR", "Mot de passe"}, {"PT_BR", "Senha"}, {"EN", "Password"}, {"UK", "Пароль"}};
    for (const auto& [code, word] : words) {
        ASSERT_TRUE(KelvoLanguage::SwitchLanguage(code));
        EXPECT_EQ(KelvoLanguage::Get("PASSWORD", "REGISTER_PANEL"), word) << code;
    }
}

TEST_F(LanguageContent, APortugueseDeviceStartsInBrazilianPortuguese) {
    // Set after the engine was built and still in time, because the start language is chosen only
    // when KelvoLanguage is first asked.
    engine.system().systemLanguage = Platform::SystemLanguage::Portuguese;
    EXPECT_EQ(KelvoLanguage::CurrentLanguage(), LanguageCode::PT_BR);
    // No sheet is named here, and the key is still found, though REQUIRED_KEYS lists it under
    // LOGIN_PANEL.
    EXPECT_EQ(KelvoLanguage::Get("LOGING_IN_POPUP_MESSAGE"), "Entrando...");
}
