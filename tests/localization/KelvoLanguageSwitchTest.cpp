/*
 * Follows a running layer through language switches: what is loaded, stored and announced, and
 * what remains after a switch that fails. SetUp writes three sheets each for ES and FR, and the
 * first KelvoLanguage call in a test starts the layer in ES. Tests that damage a file or want to
 * hear only later switches make that call first. A language without files changes nothing, while a
 * broken file is noticed halfway and leaves the sheets read before it in the new language. The
 * last test covers the asset files, which also follow the current language.
 */
#include "LanguageFixture.h"
#include "localization/KelvoLanguage.h"

#include <gmock/gmock.h>

using namespace Kelvo::Framework::Localization;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LanguageSwitch : public Testing::LanguageFixture {
protected:
    // Every text begins with its language code, or holds it right after the markup, so a lookup
    // shows which language and sheet it came from. The order of the titles matters: it is the
    // order of loading, and the first one answers lookups that name no sheet.
    void SetUp() override {
        WriteSettings({"LOGIN_PANEL", "REGISTER_PANEL", "PASSWORD_RESET_PANEL"}, true, "ES");
        for (const char* code : {"ES", "FR"}) {
            const std::string c = code;
            WriteSheet(c, "LOGIN_PANEL", {{"TITLE", c + " login"}, {"BOLD", "&amp;lt;b&amp;gt;" + c + " "}});
            WriteSheet(c, "REGISTER_PANEL", {{"TITLE", c + " register"}});
            WriteSheet(c, "PASSWORD_RESET_PANEL", {{"TITLE", c + " reset"}});
        }
    }

    Testing::LanguageListener& ListenerOn(Platform::GameObject& object) {
        return object.AddComponent<Testing::LanguageListener>();
    }
};

}  // namespace

// The listeners are attached before the first call, so they hear the start-up switch to ES as
// well. The lower-case "fr" is accepted but stored and announced as "FR".
TEST_F(LanguageSwitch, LoadsEverySheetStoresTheCodeAndTellsTheActiveObjects) {
    auto& root = engine.CreateObject("root");
    auto& child = engine.CreateObject("child", &root);
    auto& asleep = engine.CreateObject("asleep");
    asleep.SetActive(false);
    auto& atRoot = ListenerOn(root);
    auto& atChild = ListenerOn(child);
    auto& atAsleep = ListenerOn(asleep);

    EXPECT_EQ(KelvoLanguage::CurrentLanguage(), LanguageCode::ES);  // the start-up switch is told too
    EXPECT_TRUE(KelvoLanguage::SwitchLanguage("fr"));

    EXPECT_EQ(KelvoLanguage::Get("TITLE"), "FR login");
    EXPECT_EQ(KelvoLanguage::Get("TITLE", "REGISTER_PANEL"), "FR register");
    EXPECT_EQ(KelvoLanguage::Get("TITLE", "PASSWORD_RESET_PANEL"), "FR reset");
    EXPECT_EQ(LastLanguagePreference(), "FR");
    // Exactly one message for each switch: a child under an active root is not told a second time.
    EXPECT_THAT(atRoot.received, ElementsAre("ES", "FR"));
    EXPECT_THAT(atChild.received, ElementsAre("ES", "FR"));
    EXPECT_THAT(atAsleep.received, IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

// The entry is unescaped twice, once as XML and once more by the layer, and the blank that SetUp
// puts after the code is gone from the result.
TEST_F(LanguageSwitch, ADoubleEscapedTagComesOutAsPlainMarkup) { EXPECT_EQ(KelvoLanguage::Get("BOLD"), "<b>ES"); }

// A missing key answers with the key between exclamation marks and logs nothing. A missing sheet
// answers with an empty text and an error, but only from Get: Has stays silent, which is why the
// errors are checked once before the last lookup.
TEST_F(LanguageSwitch, MissingKeysAndSheetsAnswerDifferently) {
    EXPECT_EQ(KelvoLanguage::Get("HELLO"), "!HELLO!");
    EXPECT_EQ(KelvoLanguage::Get("HELLO", "REGISTER_PANEL"), "!HELLO!");
    EXPECT_TRUE(KelvoLanguage::Has("TITLE"));
    EXPECT_FALSE(KelvoLanguage::Has("HELLO"));
    EXPECT_FALSE(KelvoLanguage::Has("TITLE", "NOPE"));
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(KelvoLanguage::Get("TITLE", "NOPE"), "");
    EXPECT_THAT(Errors(), ElementsAre("The sheet with title \"NOPE\" does not exist!"));
}

TEST_F(LanguageSwitch, ALanguageWithoutFilesLeavesTheCurrentOneAsItWas) {
    // Also starts the layer before the listener exists, so that anything it receives would come
    // from the failed switches.
    ASSERT_EQ(KelvoLanguage::CurrentLanguage(), LanguageCode::ES);
    auto& listener = ListenerOn(engine.CreateObject("label"));

    EXPECT_FALSE(KelvoLanguage::SwitchLanguage(LanguageCode::DE));
    EXPECT_FALSE(KelvoLanguage::SwitchLanguage("xx"));

    EXPECT_EQ(KelvoLanguage::CurrentLanguage(), LanguageCode::ES);
    EXPECT_EQ(KelvoLanguage::Get("TITLE"), "ES login");
    EXPECT_EQ(LastLanguagePreference(), "ES");
    EXPECT_THAT(listener.received, IsEmpty());
    // Two failed calls give three errors: "xx" is reported as unknown, then counts as English,
    // which has no files here either.
    EXPECT_THAT(Errors(), ElementsAre("Could not switch from language ES to DE", "ERORR: There is no language: [XX]",
                                      "Could not switch from language ES to EN"));
}

// Sheets load in the order of the settings, and the switch returns false at the broken one.
// LOGIN_PANEL is already French, REGISTER_PANEL keeps the entry before the error, and
// PASSWORD_RESET_PANEL is not loaded at all. The language and the preference have changed to FR by
// then, but no listener is told.
TEST_F(LanguageSwitch, AMalformedFileStopsTheSwitchAtItsSheet) {
    (void)KelvoLanguage::CurrentLanguage();
    // Replaces the valid sheet from SetUp. Column 26 in the expected message is the place just
    // behind the inner tag on the third line.
    WriteResource("FR_REGISTER_PANEL.xml",
                  "<sheet>\n<entry key=\"ONE\">un</entry>\n<entry key=\"TWO\">deux <b>!</b></entry>\n</sheet>");
    auto& listener = ListenerOn(engine.CreateObject("label"));

    EXPECT_FALSE(KelvoLanguage::SwitchLanguage(LanguageCode::FR));

    EXPECT_THAT(Errors(), ElementsAre("The language file \"Languages/FR_REGISTER_PANEL\" is not valid XML: "
                                      "element <b> inside <entry>, which holds text only (line 3, column 26)"));
    EXPECT_EQ(KelvoLanguage::CurrentLanguage(), LanguageCode::FR);
    EXPECT_EQ(LastLanguagePreference(), "FR");
    EXPECT_EQ(KelvoLanguage::Get("TITLE"), "FR login");
    EXPECT_EQ(KelvoLanguage::Get("ONE", "REGISTER_PANEL"), "un");
    EXPECT_EQ(KelvoLanguage::Get("TWO", "REGISTER_PANEL"), "!TWO!");
    EXPECT_FALSE(KelvoLanguage::Has("TITLE", "PASSWORD_RESET_PANEL"));
    EXPECT_THAT(listener.received, IsEmpty());
}

namespace {

// One state of the French REGISTER_PANEL file and whether the switch still succeeds. Missing and
// empty are separate cases, since only the first is logged.
struct BadFile {
    const char* name;
    std::optional<std::string> content;  // none: the file is missing
    bool switched;
};

class BadLanguageFile : public LanguageSwitch, public ::testing::WithParamInterface<BadFile> {};

// Builds a document of a few hundred characters whose entities each repeat the one before ten
// times. After nine levels l9 stands for 10^9 copies of "lol", about three billion characters, so
// the reader has to reject it instead of expanding it.
std::string BillionLaughs() {
    std::string doc = "<!DOCTYPE sheet [<!ENTITY l0 'lol'>";
    for (int i = 1; i <= 9; ++i) {
        doc += "<!ENTITY l" + std::to_string(i) + " '";
        for (int j = 0; j < 10; ++j) doc += "&l" + std::to_string(i - 1) + ";";
        doc += "'>";
    }
    return doc + "]><sheet><entry key=\"TITLE\">&l9;</entry></sheet>";
}

}  // namespace

// The sheet is left empty (the entries before the error stay, here none); an XML error is
// logged as an error, a missing file as a warning, an empty file not at all.
TEST_P(BadLanguageFile, LeavesItsSheetEmptyAndSaysWhy) {
    (void)KelvoLanguage::CurrentLanguage();
    const auto& c = GetParam();
    const auto file = resourceDir.path() / "Languages" / "FR_REGISTER_PANEL.xml";
    if (c.content)
        WriteResource("FR_REGISTER_PANEL.xml", *c.content);
    else
        std::filesystem::remove(file);

    EXPECT_EQ(KelvoLanguage::SwitchLanguage(LanguageCode::FR), c.switched);

    // LOGIN_PANEL is loaded before the bad sheet, so it is French whether or not the switch
    // succeeds.
    EXPECT_EQ(KelvoLanguage::Get("TITLE"), "FR login");
    // The marked key shows that the sheet exists but holds no such entry, and that the Spanish
    // text has not been left behind.
    EXPECT_EQ(KelvoLanguage::Get("TITLE", "REGISTER_PANEL"), "!TITLE!");
    if (c.switched) {
        EXPECT_THAT(Errors(), IsEmpty());
        EXPECT_EQ(log.Count("The language file \"Languages/FR_REGISTER_PANEL\" is missing: its sheet is empty"),
                  c.content ? 0u : 1u);
    } else {
        // Guards the front() below and demands that the switch stops at a single error.
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_EQ(Errors().front().rfind("The language file \"Languages/FR_REGISTER_PANEL\" is not valid XML: ", 0), 0u)
            << Errors().front();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadLanguageFile,
                         ::testing::Values(BadFile{"Missing", std::nullopt, true}, BadFile{"Empty", "", true},
                                           BadFile{"NotXml", "TITLE = Bonjour", false},
                                           BadFile{"ElementInsideEntry",
                                                   "<sheet><entry key=\"TITLE\">a<i>b</i></entry></sheet>", false},
                                           BadFile{"ExpandingEntities", BillionLaughs(), false},
                                           BadFile{"ExternalEntity",
                                                   "<!DOCTYPE sheet [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                                   "<sheet><entry key=\"TITLE\">&x;</entry></sheet>",
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageSwitch, AssetsComeFromTheCurrentLanguagesFolder) {
    WriteResource("Assets/ES/star.png", "png");
    // From Assets/ES, two folders up is Languages, so the path asked for below leads to a file
    // that does exist. The empty answer therefore comes from refusing the name, not from a missing
    // file.
    WriteResource("KelvoLocalizationSettings.png", "outside");
    ASSERT_EQ(KelvoLanguage::CurrentLanguage(), LanguageCode::ES);
    EXPECT_EQ(KelvoLanguage::GetAsset("star"), resourceDir.path() / "Languages" / "Assets" / "ES" / "star.png");
    EXPECT_FALSE(KelvoLanguage::GetAsset("moon"));
    EXPECT_FALSE(KelvoLanguage::GetAsset("../../KelvoLocalizationSettings"));
    ASSERT_TRUE(KelvoLanguage::SwitchLanguage(LanguageCode::FR));
    // FR has no star of its own, and the Spanish one is not used in its place.
    EXPECT_FALSE(KelvoLanguage::GetAsset("star"));
}
