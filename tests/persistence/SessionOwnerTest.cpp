/*
 * Follows the cached sessions through changes of player: a claim of the default player's sessions,
 * saves before and after a login, and a report that is accepted once someone else has logged in.
 * The tests seed and read the files themselves, so what they check is the stored result and not
 * just the cache in memory. The order of login, seeding and cache call decides which file is
 * loaded.
 */
#include "UploadFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

// The session cache in memory belongs to the player whose file it was loaded from: it is
// written to and deleted from that file only, and a change of player loads the new one's.
class SessionOwner : public UploadFixture {
protected:
    // Writes the file without going through the cache, which lets a test give a player stored
    // sessions that the cache has yet to load.
    void PutSessions(const std::string& name, const std::vector<GameSessionData>& sessions) {
        Put(name, KelvoSerialization::ToJson(ReportSessionsData{sessions}));
    }
    // Reduces each session to "player:tag" in stored order. A missing file gives an empty list,
    // just like a file without sessions, so a deletion is checked with File instead.
    std::vector<std::string> Stored(const std::string& name) {
        std::vector<std::string> out;
        const auto text = File(name);
        if (!text) return out;
        const auto data = KelvoSerialization::FromJson<ReportSessionsData>(*text);
        for (const auto& s : data->game_sessions) out.push_back(s.player_id + ":" + s.game_info->front());
        return out;
    }
};

TEST_F(SessionOwner, AClaimAfterALoginMovesTheDefaultSessionsOnceAndKeepsTheNewPlayersOwn) {
    PimSaveCache::SaveGameSession(Session("0", "played before the login"));
    LogIn("42");
    PutSessions("/sessionsCache_42.db", {Session("42", "own")});

    PimSaveCache::ClaimDefaultUserSessions("42");
    EXPECT_THAT(Stored("/sessionsCache_42.db"), ElementsAre("42:own", "42:played before the login"));
    EXPECT_FALSE(File("/sessionsCache_0.db"));

    // A later save must append to the merged list; a second move of the default session would show
    // its tag twice here.
    PimSaveCache::SaveGameSession(Session("42", "after"));
    EXPECT_THAT(Stored("/sessionsCache_42.db"), ElementsAre("42:own", "42:played before the login", "42:after"));
}

TEST_F(SessionOwner, ASessionGoesToTheFileOfThePlayerWhoPlayedIt) {
    PimSaveCache::SaveGameSession(Session("0", "default"));
    LogIn("42");
    PutSessions("/sessionsCache_42.db", {Session("42", "own")});
    PimSaveCache::SaveGameSession(Session("42", "new"));
    EXPECT_THAT(Stored("/sessionsCache_42.db"), ElementsAre("42:own", "42:new"));
    EXPECT_THAT(Stored("/sessionsCache_0.db"), ElementsAre("0:default"));
}

TEST_F(SessionOwner, AnAcceptedReportDropsTheUploadedPlayersSessionsNotTheCurrentOnes) {
    LogIn("42");
    PimSaveCache::SaveGameSession(Session("42", "uploaded"));
    service.Answer("POST", REPORT, Testing::Reply::Held("{\"s\":1000,\"m\":\"MSG_1000\"}"));
    PimSaveCache::FlushCache();
    // The report has to be on its way with player 42's session before the login changes the
    // player.
    StepUntil([&] { return !RequestsTo(REPORT).empty(); });
    LogIn("43");
    PutSessions("/sessionsCache_43.db", {Session("43", "someone else's")});
    service.Release();
    Settle();
    EXPECT_FALSE(File("/sessionsCache_42.db"));
    EXPECT_THAT(Stored("/sessionsCache_43.db"), ElementsAre("43:someone else's"));
    // The one session counted is player 43's, as the cache in memory has moved on to the new
    // player.
    EXPECT_EQ(PimSaveCache::sessionsCache().count(), 1u);
}
