/*
 * Checks the component that writes a localized text into a label. It looks its key up when its
 * object becomes active, again at scene start, at each language switch, and when Localize is
 * called. The labels share the one language layer, which the first lookup starts if nothing else
 * has. The tests read the label's text for the result, and the log and the stored preference for
 * what happened behind it.
 */
#include "LanguageFixture.h"
#include "localization/KelvoLanguage.h"
#include "localization/KelvoLocalize.h"
#include "platform/toolkit/Text.h"

#include <gmock/gmock.h>

using namespace Kelvo::Framework::Localization;
using Platform::Toolkit::Text;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LocalizedLabel : public Testing::LanguageFixture {
protected:
    void SetUp() override {
        WriteSettings({"LOGIN_PANEL", "REGISTER_PANEL"}, true, "ES");
        WriteSheet("ES", "LOGIN_PANEL", {{"TITLE", "Iniciar sesión"}});
        WriteSheet("ES", "REGISTER_PANEL", {{"TITLE", "Crear una cuenta"}});
        WriteSheet("FR", "LOGIN_PANEL", {{"TITLE", "Connexion"}});
        WriteSheet("FR", "REGISTER_PANEL", {{"TITLE", "Créer un compte"}});
    }

    // A label object as a scene builds it: fields set before it becomes active.
    Platform::GameObject& Label(const std::string& key, const std::string& sheet = {}, bool withText = true) {
        // Held until the function returns, so the component becomes active with its key and sheet
        // already set. Without it the first lookup would run before the fields are filled.
        auto scope = engine.Construct();
        auto& object = engine.CreateObject("label:" + key + "/" + sheet);
        // Differs from every sheet text, so a label that was never localized can be told from one
        // that was cleared.
        if (withText) object.AddComponent<Text>().text = "scene text";
        auto& localize = object.AddComponent<KelvoLocalize>();
        localize.key = key;
        localize.sheet = sheet;
        return object;
    }

    static std::string Shown(const Platform::GameObject& label) { return label.GetComponent<Text>()->text; }
};

}  // namespace

TEST_F(LocalizedLabel, ShowsItsKeyInTheCurrentLanguageAndFollowsSwitches) {
    auto& login = Label("TITLE");
    auto& reg = Label("TITLE", "REGISTER_PANEL");
    auto& missing = Label("HELLO");
    EXPECT_EQ(Shown(login), "Iniciar sesión");
    EXPECT_EQ(Shown(reg), "Crear una cuenta");
    EXPECT_EQ(Shown(missing), "!HELLO!");

    ASSERT_TRUE(KelvoLanguage::SwitchLanguage(LanguageCode::FR));
    EXPECT_EQ(Shown(login), "Connexion");
    EXPECT_EQ(Shown(reg), "Créer un compte");

    // Overwrites the text from outside. The component does not notice this by itself, and calling
    // Localize puts the translation back.
    login.GetComponent<Text>()->text = "changed by a panel";
    login.GetComponent<KelvoLocalize>()->Localize();
    EXPECT_EQ(Shown(login), "Connexion");
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LocalizedLabel, TheFirstLookupStartsTheLayerForEveryLabel) {
    Platform::GameObject* first = nullptr;
    Platform::GameObject* second = nullptr;
    {
        // This outer scope holds back both labels until the block ends, so neither has looked
        // anything up while the second is still being built.
        auto scope = engine.Construct();
        first = &Label("TITLE");
        second = &Label("TITLE", "REGISTER_PANEL");
    }
    EXPECT_EQ(Shown(*first), "Iniciar sesión");
    EXPECT_EQ(Shown(*second), "Crear una cuenta");
    EXPECT_EQ(LastLanguagePreference(), "ES");
}

TEST_F(LocalizedLabel, AnEmptyKeyClearsTheLabelWithoutALookup) {
    auto& label = Label("");
    // Runs the scene start too, so both the activation and the start are shown to skip the lookup.
    Frames(1);
    EXPECT_EQ(Shown(label), "");
    EXPECT_EQ(LastLanguagePreference(), "<unset>");  // the layer was never started
    EXPECT_THAT(log.Texts(), IsEmpty());
}

TEST_F(LocalizedLabel, ASheetTheSettingsDoNotListShowsNothingAndIsReportedEachTime) {
    (void)KelvoLanguage::CurrentLanguage();  // started: the label's first lookup does not start it
    auto& label = Label("TITLE", "NOPE");
    Frames(1);  // scene start localizes again
    ASSERT_TRUE(KelvoLanguage::SwitchLanguage(LanguageCode::FR));
    EXPECT_EQ(Shown(label), "");
    // One report each for becoming active, for the scene start and for the switch to FR.
    EXPECT_EQ(log.Count("The sheet with title \"NOPE\" does not exist!"), 3u);
}

// An inactive label misses the switch and keeps its Spanish text. Becoming active localizes it at
// once, without waiting for a frame.
TEST_F(LocalizedLabel, AnInactiveLabelCatchesUpWhenItComesBack) {
    auto& label = Label("TITLE");
    label.SetActive(false);
    ASSERT_TRUE(KelvoLanguage::SwitchLanguage(LanguageCode::FR));
    EXPECT_EQ(Shown(label), "Iniciar sesión");
    label.SetActive(true);
    EXPECT_EQ(Shown(label), "Connexion");
}

TEST_F(LocalizedLabel, WithoutATextLabelItStillLooksUpButChangesNothing) {
    (void)KelvoLanguage::CurrentLanguage();
    // The unlisted sheet makes the lookup visible: its error is the only trace left when there is
    // no text to change.
    auto& object = Label("TITLE", "NOPE", false);
    EXPECT_THAT(Errors(), ElementsAre("The sheet with title \"NOPE\" does not exist!"));
    EXPECT_EQ(object.GetComponent<Text>(), nullptr);
}
