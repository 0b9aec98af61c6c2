/*
 * Builds the app's first scene from its real content and steps it on the offline road, checking
 * that the splash plays out over hidden panels and that the UI root and the console survive a
 * change of scene. The fixture loads the scene before each test, which is what sets the instances
 * the tests read. Time is simulated in frames of a 60th of a second.
 */
#include "OfflineRoad.h"
#include "accounts/ActiveSessionPanel.h"
#include "accounts/LoginPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "app/FirstScene.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "core/PimDebug.h"
#include "engagement/GameRecommendationsPanel.h"
#include "engagement/TrophiesPanel.h"
#include "engagement/VersionUpdatePanel.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/EventSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

using namespace Platform;
using Kelvo::Framework::Managers::PimDebug;
using Kelvo::Framework::UI::PanelBase;
using Kelvo::Framework::UI::PimAppUI;

// The first scene as the app builds it, with the app's own resource folder.
class FirstScene : public ::testing::Test {
protected:
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};

    void SetUp() override {
        // Comes before the scene is loaded, so that whatever the scene starts already finds the
        // offline settings.
        AppTesting::TakeTheOfflineRoad();
        engine.RegisterScene(0, "First", PimAppContent::BuildFirstScene);
        // Holds a single bare object, so any UI found after the change must have come over from
        // the first scene.
        engine.RegisterScene(1, "Game", [](Engine& e) { e.CreateObject("Game"); });
        engine.LoadScene(0);
    }
    // Needs a live PimAppUI, since the instance is dereferenced unchecked. Entries may be null;
    // the caller asserts each one.
    std::vector<PanelBase*> Panels() const {
        auto& root = *PimAppUI::Instance();
        return {root.loginPanel.Get(),         root.activeSessionPanel.Get(),       root.registerPanel.Get(),
                root.privacyPolicyPanel.Get(), root.resetPasswordPanel.Get(),       root.trophiesPanel.Get(),
                root.versionUpdatePanel.Get(), root.gameRecommendationsPanel.Get(), root.alertPanel.Get(),
                root.parentalGate.Get()};
    }
};

TEST_F(FirstScene, TheSplashRunsToItsEndOverHiddenPanels) {
    auto* root = PimAppUI::Instance();
    ASSERT_NE(root, nullptr);
    const auto* splash = root->splashScreen.Get();
    ASSERT_NE(splash, nullptr);
    engine.Step(1.0f / 60.0f);
    for (auto* panel : Panels()) {
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->gameObject().activeSelf()) << panel->gameObject().name();
        EXPECT_NE(panel->showAudioCLip, nullptr);
    }
    EXPECT_FALSE(root->accessIcon->gameObject().activeSelf());
    EXPECT_FALSE(root->backdroundDimmer->gameObject().activeSelf());
    while (!splash->donePlaying && engine.time().time < 10.0) engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(splash->donePlaying);
    // The splash takes about five seconds; the window from 4.96 to 5.1 leaves room for some eight
    // frames of rounding and start-up. The loop's limit of ten seconds ends a splash that never
    // finishes.
    EXPECT_GE(engine.time().time, 4.96);
    EXPECT_LT(engine.time().time, 5.1);
    EXPECT_FALSE(splash->gameObject().activeSelf());
    // Every sound and part was found; the catalog's line about the service nobody runs here is information.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(FirstScene, TheUIRootAndTheConsoleOutliveTheFirstScene) {
    engine.Step(1.0f / 60.0f);
    auto* root = PimAppUI::Instance();
    auto* console = PimDebug::Instance();
    engine.LoadScene(1);
    engine.Step(1.0f / 60.0f);
    // Comparing with the pointers taken before the change shows that these are the same objects
    // and not new ones built in their place.
    EXPECT_EQ(PimAppUI::Instance(), root);
    EXPECT_EQ(PimDebug::Instance(), console);
    EXPECT_NE(engine.FindObjectOfType<Toolkit::EventSystem>(), nullptr);

    // Survival alone is not enough: the panel must still open in the new scene and stand at full
    // scale after 0.6 seconds.
    root->loginPanel->Show(0.0f);
    engine.RunFor(0.6, 1.0f / 60.0f);
    EXPECT_EQ(root->loginPanel->transform().localScale, Vector3::One());
    PimDebug::Log("Session ended: 2024-03-05 07:08:09");
    engine.Step(1.0f / 60.0f);
    // Exactly one child means the console held no earlier line, so the first child is the message
    // just logged, with its text unchanged.
    ASSERT_EQ(console->content->childCount(), 1u);
    EXPECT_EQ(console->content->Child(0).GetComponent<Toolkit::Text>()->text, "Session ended: 2024-03-05 07:08:09");
}
