/*
 * Checks three small components: a loader that holds back the next scene until the app has
 * started, tooltips shown and hidden through their panel's alpha, and a button that steps through
 * the known languages. Each test builds only the objects it needs in a bare engine and reads the
 * result after a few steps, calls or messages.
 */
#include "core/PimApp.h"
#include "game/LanguageSelectionButton.h"
#include "game/NextSceneLoader.h"
#include "game/Tooltip.h"
#include "platform/widgets/WidgetLocalization.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;

class SmallBehaviours : public Testing::EngineFixture {};

TEST_F(SmallBehaviours, TheSceneLoaderWaitsFrameByFrameForTheStartUp) {
    int gameBuilt = 0;
    engine.RegisterScene(0, "First", [](Engine& e) { e.CreateObject("Loader").AddComponent<NextSceneLoader>(); });
    engine.RegisterScene(1, "Game", [&](Engine&) { ++gameBuilt; });
    engine.LoadScene(0);
    Frames(30);
    // The two expectations below make sense only while the app is not initialized, so the test
    // stops here if it is.
    ASSERT_FALSE(Kelvo::Framework::Managers::PimApp::isInitialized());
    EXPECT_EQ(gameBuilt, 0);
    EXPECT_EQ(engine.activeScene().name(), "First");
}

TEST_F(SmallBehaviours, TooltipsStartShownExceptTooltipNormAndShowToggles) {
    std::vector<Tooltip*> tips;
    {
        // The inner block ends the construction scope before the alphas are read.
        auto scope = engine.Construct();
        // The third name begins like the first yet its tooltip starts shown, so the whole name has
        // to match.
        for (const char* name : {"Tooltip_norm", "Tooltip_orch", "Tooltip_norm2"}) {
            GameObject& o = engine.CreateObject(name);
            o.AddComponent<WidgetPanel>();
            tips.push_back(&o.AddComponent<Tooltip>());
        }
    }
    std::vector<float> alphas;
    for (auto* t : tips) alphas.push_back(t->panel->alpha());
    EXPECT_THAT(alphas, ::testing::ElementsAre(0.0f, 1.0f, 1.0f));
    tips[0]->Show();
    EXPECT_FLOAT_EQ(tips[0]->panel->alpha(), 1.0f);
    tips[0]->Show();
    EXPECT_FLOAT_EQ(tips[0]->panel->alpha(), 0.0f);
    EXPECT_FALSE(tips[0]->state);
}

struct LanguageCase {
    std::vector<std::string> known;
    std::string current;
    int clicks;
    std::string selected;
};

class LanguageButtons : public SmallBehaviours, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageButtons, EachClickSelectsTheNextKnownLanguage) {
    auto& l10n = WidgetLocalization::Of(engine);
    for (const auto& name : GetParam().known) l10n.AddLanguage(name, {});
    l10n.SetLanguage(GetParam().current);
    GameObject& button = engine.CreateObject("Language");
    button.AddComponent<LanguageSelectionButton>();
    // Gives the button a frame in the scene before the clicks arrive.
    engine.Step(0.1f);
    for (int i = 0; i < GetParam().clicks; ++i) button.SendMessage("OnClick");
    EXPECT_EQ(l10n.language(), GetParam().selected);
}

// From French, the last, a click wraps round to English. An unknown current language counts as the
// first, so one click gives Spanish. With no known languages the clicks change nothing.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageButtons,
                         ::testing::Values(LanguageCase{{"English", "Spanish", "French"}, "French", 1, "English"},
                                           LanguageCase{{"English", "Spanish", "French"}, "English", 2, "French"},
                                           LanguageCase{{"English", "Spanish", "French"}, "Klingon", 1, "Spanish"},
                                           LanguageCase{{}, "Klingon", 3, "Klingon"}));
