/*
 * Checks the app manager's static state: the current player, date texts, platform name, game
 * session and game info lines. Most of it is reached through static calls without a manager
 * object, but adding the component runs Init, which resets the session state and makes the object
 * survive scene loads.
 */
#include "core/PimApp.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using Kelvo::Framework::Managers::PimApp;
using Platform::DateTime;

class PimAppState : public Testing::EngineFixture {};

TEST_F(PimAppState, TheDefaultPlayerIsMadeOnFirstReadAndAgainAfterClearing) {
    EXPECT_EQ(PimApp::playerData().id, "0");
    EXPECT_EQ(PimApp::userName(), "Default");
    EXPECT_EQ(PimApp::userAvatar(), "");
    PimApp::SetPlayerData(PimApp::PlayerData("42", "ana"));
    EXPECT_EQ(PimApp::playerData().id, "42");
    EXPECT_EQ(PimApp::userName(), "ana");
    // Clearing doesn't leave the player empty: the next read makes the default one again.
    PimApp::SetPlayerData(std::nullopt);
    EXPECT_EQ(PimApp::playerData().id, "0");
    EXPECT_EQ(PimApp::playerData().username, "Default");
}

TEST_F(PimAppState, DateStringsHaveTwoDigitPartsAndAPlainYear) {
    EXPECT_EQ(PimApp::DateTimeToPHPString({2024, 3, 5, 7, 8, 9}), "2024-03-05 07:08:09");
    // The year isn't padded, so 987 stays three digits long, and the parser has to accept that on
    // the way back.
    EXPECT_EQ(PimApp::DateTimeToPHPString({987, 12, 31, 23, 59, 59}), "987-12-31 23:59:59");
    for (const DateTime d :
         {DateTime{2024, 3, 5, 7, 8, 9}, DateTime{987, 1, 1, 0, 0, 0}, DateTime{2000, 2, 29, 12, 30, 0}})
        EXPECT_EQ(PimApp::PHPStringToDateTime(PimApp::DateTimeToPHPString(d)), d);
    EXPECT_EQ(PimApp::PHPStringToDateTime("not a date"), std::nullopt);
    EXPECT_EQ(PimApp::PHPStringToDateTime(""), std::nullopt);
}

// Platforms without a name of their own, here Linux and WebGL, are reported as android.
TEST_F(PimAppState, OperativeSystemNamesTheThreeStoresAndAndroidOtherwise) {
    using Platform::RuntimePlatform;
    const std::pair<RuntimePlatform, const char*> cases[] = {
        {RuntimePlatform::Android, "android"},       {RuntimePlatform::IPhonePlayer, "ios"},
        {RuntimePlatform::WindowsPlayer, "windows"}, {RuntimePlatform::LinuxPlayer, "android"},
        {RuntimePlatform::WebGLPlayer, "android"},
    };
    for (const auto& [platform, name] : cases) {
        engine.system().platform = platform;
        EXPECT_EQ(PimApp::OperativeSystem(), name);
    }
}

TEST_F(PimAppState, InitKeepsTheManagerAcrossLoadsAndLastAmongItsSiblings) {
    engine.RegisterScene(0, "First",
                         [](Platform::Engine& e) { e.CreateObject("PimApp").AddComponent<PimApp>().gameID = 7; });
    engine.RegisterScene(1, "Game", [](Platform::Engine& e) { e.CreateObject("picture"); });
    engine.LoadScene(0);
    PimApp::currentGameSesion() = PimApp::GameSessionData{};
    engine.CreateObject("later");
    // A second object that survives the load gives the manager a sibling, without which being last
    // would prove nothing.
    engine.DontDestroyOnLoad(*engine.Find("later"));
    engine.LoadScene(1);
    auto* app = PimApp::Instance();
    ASSERT_NE(app, nullptr);
    // The 7 was set in the first scene, so this is the same manager and not one the accessor has
    // just made.
    EXPECT_EQ(app->gameID, 7);
    const auto& survivors = app->gameObject().scene().rootObjects();
    EXPECT_EQ(survivors.back(), &app->gameObject());
    EXPECT_EQ(engine.Find("picture")->scene().name(), "Game");
}

TEST_F(PimAppState, InitClearsTheSessionAndGameInfoNeedsAnOpenSession) {
    // With no session open the line is logged and dropped, not kept for a later session.
    PimApp::SetGameInfo("before");
    EXPECT_TRUE(log.Contains("SetGameInfo before the first game session; line dropped: before"));
    EXPECT_TRUE(PimApp::gameInfoStrings().empty());
    PimApp::currentGameSesion() = PimApp::GameSessionData{};
    PimApp::SetGameInfo("level 1");
    EXPECT_EQ(PimApp::gameInfoStrings(), std::vector<std::string>{"level 1"});
    // Adding the component runs Init, which discards the session opened above.
    engine.CreateObject("PimApp").AddComponent<PimApp>();
    EXPECT_FALSE(PimApp::currentGameSesion());
    EXPECT_FALSE(PimApp::isInitialized());
    EXPECT_FALSE(PimApp::internetAvailable());
}
