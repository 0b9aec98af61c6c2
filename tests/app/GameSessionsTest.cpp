// A game session for every stretch of play: opened by the start-up and every return,
// closed and stored at every pause, and at the quit or a further start that finds one open.
#include "RoadFixture.h"

#include <gmock/gmock.h>

using namespace AppTesting;

namespace {

class GameSessions : public RoadFixture {
protected:
    void Offline() {
        probe.Answer("GET", "/", {503, "", "text/plain"});
        Start();
        ASSERT_TRUE(RunUntil([&] { return road->inGame(); }));
    }
    void PauseAndResume() {
        engine.SetAppPaused(true);
        RunFor(0.5);
        engine.SetAppPaused(false);
        RunFor(0.5);
    }
    bool Settled() {
        return RunUntil(
            [&] { return engine.tasks().runningCount() == 0 && !ui().accessIcon->gameObject().activeSelf(); });
    }
};

TEST_F(GameSessions, AreNeitherStoredNorOpenedBeforeTheStartUpHasEnded) {
    StoreActiveSession("42", "ana");
    Start();
    RunFor(1.0);
    PauseAndResume();
    ASSERT_TRUE(RunUntil([&] { return Open(ui().activeSessionPanel.Get()); }));
    PauseAndResume();
    EXPECT_FALSE(PimApp::currentGameSesion());
    EXPECT_TRUE(Stored("0").empty());
    EXPECT_TRUE(Stored("42").empty());
}

TEST_F(GameSessions, ThreePausesOfTheDefaultPlayerStoreThreeSessionsAndUploadNone) {
    Offline();
    for (int i = 0; i < 3; ++i) PauseAndResume();
    const auto stored = Stored("0");
    ASSERT_EQ(stored.size(), 3u);
    for (const auto& session : stored) {
        EXPECT_EQ(session.player_id, "0");
        EXPECT_EQ(session.game_id, 1);
        EXPECT_EQ(session.user_agent, engine.system().operatingSystem);
        EXPECT_EQ(session.game_data, std::nullopt);  // no save yet
    }
    EXPECT_EQ(RequestsTo(REPORT), 0u);
    EXPECT_EQ(log.Count("Console: <color=cyan>Application pause True</color>"), 3u);
}

TEST_F(GameSessions, AStoredSessionCarriesTheGamesLinesAndSave) {
    Offline();
    PimApp::SetGameInfo("level 2");
    PimApp::SetGameInfo("stars 3");
    PimApp::SaveGameData(R"({"nivel":2})");
    engine.SetAppPaused(true);
    const auto stored = Stored("0");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].game_info, (std::vector<std::string>{"level 2", "stars 3"}));
    EXPECT_EQ(stored[0].game_data, R"({"nivel":2})");
    engine.SetAppPaused(false);
    EXPECT_TRUE(PimApp::gameInfoStrings().empty());  // the new session starts its own list
}

TEST_F(GameSessions, EveryReturnOfALoggedInPlayerUploadsTheStoredSessions) {
    service.Answer("POST", REPORT, {200, R"({"s":1000,"m":"MSG_1000","processed":1})"});
    PlayAs("42", "ana");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(RequestsTo(REPORT), 1u);  // the start-up's own upload
    for (int i = 0; i < 3; ++i) {
        PauseAndResume();
        ASSERT_TRUE(Settled());
        EXPECT_EQ(RequestsTo(REPORT), 2u + static_cast<std::size_t>(i));
        EXPECT_TRUE(Stored("42").empty()) << "accepted, so dropped";
    }
    EXPECT_EQ(PimApp::currentGameSesion()->player_id, "42");
}

// Closing the window is the usual way out on a desktop: the last stretch must not be lost.
TEST_F(GameSessions, QuittingWhilePlayingStoresTheOpenSessionAsAPauseWould) {
    Offline();
    PauseAndResume();
    PimApp::SetGameInfo("last stretch");
    engine.Quit();
    const auto stored = Stored("0");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].game_info, (std::vector<std::string>{"last stretch"}));
}

TEST_F(GameSessions, QuittingWhilePausedStoresNothingMore) {
    Offline();
    engine.SetAppPaused(true);
    engine.Quit();
    EXPECT_EQ(Stored("0").size(), 1u);
}

// The trophies panel opened during play (as the example of the game saves does) runs the
// start-up's Initialize again when it closes; what was played until then is stored first.
TEST_F(GameSessions, AFurtherInitializeStoresTheOpenSessionFirst) {
    Offline();
    PimApp::SetGameInfo("before the trophies");
    const auto before = *PimApp::currentGameSesion();
    PimApp::ShowTrophies();
    RunFor(1.0);
    ui().trophiesPanel->Close();
    ASSERT_TRUE(RunUntil([&] { return !PimApp::isShowingTrophies(); }));
    const auto stored = Stored("0");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].date_start, before.date_start);
    EXPECT_EQ(stored[0].game_info, (std::vector<std::string>{"before the trophies"}));
    EXPECT_TRUE(PimApp::gameInfoStrings().empty());
    engine.SetAppPaused(true);
    EXPECT_EQ(Stored("0").size(), 2u);
}

}  // namespace
