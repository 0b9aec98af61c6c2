#include "app/AppRoad.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

using namespace Platform;
using Kelvo::Framework::UI::PimAppUI;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class Road : public ::testing::Test {
protected:
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
};

TEST_F(Road, TheGameSceneTakesOverOnceTheSplashHasFinished) {
    AppRoad road(engine);
    while (!road.inGame() && engine.time().time < 10.0) engine.Step(FRAME);
    ASSERT_TRUE(road.inGame());
    EXPECT_TRUE(log.Contains("Splash done after 5.02 s"));  // the frame after its fade to black ended
    EXPECT_NE(engine.Find("Scroll View/Picture/dog"), nullptr);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    ASSERT_NE(PimAppUI::Instance(), nullptr);  // the platform layer stays, over the game
    EXPECT_FALSE(PimAppUI::Instance()->splashScreen->gameObject().activeSelf());
}

TEST_F(Road, TheStartBannerNamesThePlayerButPrintsNoRecordOfIt) {
    AppRoad road(engine);
    EXPECT_THAT(log.Texts(), ::testing::Contains(::testing::StartsWith("Player: 0 (Default)")));
    EXPECT_THAT(log.Texts(), ::testing::Not(::testing::Contains(::testing::HasSubstr("record"))));
    EXPECT_THAT(log.Texts(), ::testing::Not(::testing::Contains(::testing::HasSubstr("password"))));
}

TEST_F(Road, ASplashThatNeverEndsGivesWayAfterItsTimeLimit) {
    AppRoad road(engine);
    PimAppUI::Instance()->splashScreen->gameObject().SetActive(false);  // never starts
    while (engine.time().time < AppRoad::SPLASH_LIMIT - 0.1) engine.Step(FRAME);
    EXPECT_FALSE(road.inGame());
    while (engine.time().time < AppRoad::SPLASH_LIMIT + 0.1) engine.Step(FRAME);
    EXPECT_TRUE(road.inGame());
    EXPECT_EQ(log.Count("The splash did not finish"), 1u);
}

}  // namespace
