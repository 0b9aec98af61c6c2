/*
 * Steps the app's start-up in simulated time on an engine with a temporary data folder and checks
 * where it ends: the game scene is active, a session is open for the default player and the UI
 * root is still there. Both tests build an AppRoad on the fixture's engine. The log capture is
 * attached before the road exists, so lines written during its construction count too.
 */
#include "OfflineRoad.h"
#include "app/AppRoad.h"
#include "core/PimApp.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

using namespace Platform;
using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::UI::PimAppUI;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class Road : public ::testing::Test {
protected:
    // The engine is given this folder's path, so the folder comes first; members are destroyed in
    // reverse, the capture before the engine and the folder last.
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
};

// Without a service: after the splash two probes fail, and the default player plays offline.
TEST_F(Road, OfflineTheGameSceneTakesOverOnceTheSplashAndTheProbesAreDone) {
    AppTesting::TakeTheOfflineRoad();
    AppRoad road(engine);
    while (!road.inGame() && engine.time().time < 10.0) engine.Step(FRAME);
    // The loop also gives up at ten seconds, so a road that never reaches the game fails here
    // instead of hanging.
    ASSERT_TRUE(road.inGame());
    EXPECT_GT(engine.time().time, 5.02);
    EXPECT_LT(engine.time().time, 5.6);
    EXPECT_TRUE(PimApp::isInitialized());
    EXPECT_FALSE(PimApp::internetAvailable());
    ASSERT_TRUE(PimApp::currentGameSesion());
    EXPECT_EQ(PimApp::currentGameSesion()->player_id, "0");
    for (const char* line : {"Console: No Internet available, skipping check Version",
                             "Console: No Internet available, initialized in offline mode", "Console: Player ID: 0"})
        EXPECT_EQ(log.Count(line), 1u) << line;
    EXPECT_NE(engine.Find("Scroll View/Picture/dog"), nullptr);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    ASSERT_NE(PimAppUI::Instance(), nullptr);  // the platform layer stays, over the game
    EXPECT_FALSE(PimAppUI::Instance()->loginPanel.Get() == nullptr);
    EXPECT_FALSE(PimAppUI::Instance()->splashScreen->gameObject().activeSelf());
}

TEST_F(Road, TheStartBannerNamesThePlayerButPrintsNoRecordOfIt) {
    AppRoad road(engine);
    // No frame has been stepped yet: the banner must come from the road's construction alone.
    EXPECT_THAT(log.Texts(), ::testing::Contains(::testing::StartsWith("Player: 0 (Default)")));
    EXPECT_THAT(log.Texts(), ::testing::Not(::testing::Contains(::testing::HasSubstr("record"))));
    EXPECT_THAT(log.Texts(), ::testing::Not(::testing::Contains(::testing::HasSubstr("password"))));
}

}  // namespace
