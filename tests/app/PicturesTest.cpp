// Key frames as a user sees them, drawn offscreen by the software renderer and compared
// with the reference pictures in tests/app/pictures/.
#include "OfflineRoad.h"
#include "PictureCheck.h"
#include "accounts/LoginPanel.h"
#include "app/AppRoad.h"
#include "app/FirstScene.h"
#include "app/HeadlessPlayer.h"
#include "app/ScriptPlayer.h"
#include "core/PimApp.h"
#include "engagement/TrophiesPanel.h"
#include "platform/backends/null/NullInput.h"
#include "platform/backends/sdl/SdlSnapshot.h"
#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/render/SceneDrawing.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/server/TestHttpServer.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

using namespace Platform;
using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Managers::PimComunications;
using Kelvo::Framework::UI::EAlertType;
using Kelvo::Framework::UI::PimAppUI;

class Pictures : public ::testing::Test {
protected:
    // Made before the engine, so that it goes after it.
    Testing::TestHttpServer probe{Testing::TestHttpServer::Scheme::Http, 4};
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
    NullInput& input = UseHeadlessDevices(engine);

    Pictures() { AppTesting::TakeTheOfflineRoad(); }

    // The start-up waits for ever at its first probe, so the first scene stays.
    void HoldTheStartUp() {
        auto settings = PimComunications::Settings();
        settings.probeUrl = probe.Origin() + "/";
        PimComunications::UseSettings(settings);
        probe.Answer("GET", "/", Testing::Reply::Held("ok"));
    }

    Texture2D Take(int width, int height) {
        std::string error;
        const auto snapshot = SdlSnapshot::Create(engine.log(), width, height, error);
        EXPECT_NE(snapshot, nullptr) << error;
        return snapshot ? snapshot->Take(DrawScene(engine)) : Texture2D{};
    }
    void RunUntil(double seconds, ScriptPlayer* script = nullptr) {
        while (engine.time().unscaledTime + TIME_TOLERANCE < seconds) {
            if (script != nullptr) script->BeforeFrame();
            engine.Step(FRAME);
        }
    }
    // Other than the offline road's failed probes.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Error && !line.text.starts_with("Internet connection error: "))
                out.push_back(line.text);
        return out;
    }
};

TEST_F(Pictures, TheSplashHalfWiped) {
    AppRoad road(engine);
    RunUntil(1.0);
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 360), "splash_1s"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(Pictures, TheGameSceneAtRest) {
    AppRoad road(engine);
    RunUntil(7.0);
    ASSERT_TRUE(road.inGame());
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 360), "game_at_rest"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(Pictures, TheGameSceneFillsTheHeightOfAFourByThreeWindow) {
    // The desktop player makes the screen as wide as the window's shape asks for.
    Screen::Of(engine).SetSize(960, 720);
    AppRoad road(engine);
    ScriptPlayer script(engine, Script::Parse("wait 5.5\ntap Modes/Help\nkey right 0.5\n"),
                        [this](const InputEvent& e) { input.Queue(e); });
    RunUntil(8.0, &script);
    ASSERT_TRUE(script.done());
    EXPECT_FALSE(script.failed());
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 480), "game_4_3_help"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(Pictures, RecordModeWithTheCatRecording) {
    AppRoad road(engine);
    ScriptPlayer script(engine,
                        Script::Parse("wait for Scroll View/Picture/dog\n"
                                      "wait 0.5\n"
                                      "tap Modes/03 Record\n"
                                      "wait 0.5\n"
                                      "tap Scroll View/Picture/cat/Rec/RecPanel/RecButton\n"),
                        [this](const InputEvent& e) { input.Queue(e); });
    RunUntil(7.5, &script);
    ASSERT_TRUE(script.done());
    EXPECT_FALSE(script.failed());
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 360), "record_mode"));
}

TEST_F(Pictures, AnAlertOverThePanelItBlocks) {
    // The first scene alone, as after the splash: a panel opens, then a request's alert over it.
    HoldTheStartUp();
    engine.RegisterScene(0, "First", PimAppContent::BuildFirstScene);
    engine.LoadScene(0);
    RunUntil(5.0);
    auto& root = *PimAppUI::Instance();
    root.loginPanel->Show(0.0f);
    root.alertPanel->Show("Conectando...", EAlertType::Progress, 0.0f);
    RunUntil(5.75);
    // A 4:3 window: the 16:9 frame letterboxed between two bars.
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 480), "alert_over_panel"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// A game opens the trophies panel during play (as the example of the game saves does); it
// covers the game's controls, the cup and the count in the middle.
TEST_F(Pictures, TheTrophiesPanelOverTheGame) {
    AppRoad road(engine);
    RunUntil(6.0);
    ASSERT_TRUE(road.inGame());
    Kelvo::Framework::Web::TrophiesData trophies;
    trophies.trophies = 7;
    PimAppUI::Instance()->trophiesPanel->readTrophies(trophies);
    PimApp::ShowTrophies();
    RunUntil(6.75);
    EXPECT_TRUE(PimApp::isShowingTrophies());
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 360), "trophies_over_game"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}
