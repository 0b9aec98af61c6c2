/*
 * Checks which copy of a game save a load hands back, the service's or the local file's, and when
 * the local file is rewritten. A test sets the player, the open session and the online flag, puts
 * a local save and a scripted service reply in place, then loads and compares the collected
 * answers. The session has to be open before the load, because its player and game ids go into the
 * request.
 */
#include "UploadFixture.h"

#include <gmock/gmock.h>

using Testing::Reply;

class GameLoad : public UploadFixture {
protected:
    // Collects each callback's result in order, so a comparison with a one-element list also
    // catches a load that answers twice or not at all. It has to be cleared between loads within
    // one test.
    std::vector<std::optional<std::string>> answers;

    void OpenSession(const std::string& player) {
        GameSessionData session;
        session.player_id = player;
        session.game_id = 5;
        PimApp::currentGameSesion() = session;
    }
    void Load() {
        PimApp::LoadGameData([this](const std::optional<std::string>& text) { answers.push_back(text); });
        Settle();
    }
    void LocalSave(const std::string& text, const std::string& date) {
        Put(PimSaveCache::gameSaveFileName(), KelvoSerialization::ToJson(Kelvo::Framework::Web::GameData(text, date)));
    }
    // Serves both as the service's reply and as the expected content of the local file, since the
    // two share one format. The text is pasted in without escaping, so it must hold no quotes or
    // backslashes.
    static std::string ServiceCopy(const std::string& text, const std::string& date) {
        return "{\"s\":0,\"m\":\"\",\"game_data\":\"" + text + "\",\"date_end\":\"" + date + "\"}";
    }
};

// The local copy wins when its date is strictly later. At 10:00:00 against 09:59:59 the local text
// is answered and its file stays as it was; at 10:00:00 on both sides the service's copy is
// answered and written over the file.
TEST_F(GameLoad, OnlineTheNewerCopyWinsAndOnlyTheServicesIsWrittenLocally) {
    LogIn("42");
    OpenSession("42");
    PimApp::internetAvailable() = true;
    LocalSave("local", "2024-03-05 10:00:00");
    const auto before = File("/gameSave_42.db");
    service.Answer("POST", LOAD, {200, ServiceCopy("remote", "2024-03-05 09:59:59")});
    Load();
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"local"}));
    EXPECT_EQ(File("/gameSave_42.db"), before);
    // Without the console's scene parts its lines go to the engine log.
    EXPECT_THAT(
        log.Texts(),
        ::testing::IsSupersetOf({"Player is not default", "Internet available", "Server data date: 2024-03-05 09:59:59",
                                 "Cached session date: 2024-03-05 10:00:00", "Cached version is newer"}));
    const auto loads = RequestsTo(LOAD);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].body, "player_id=42&game_id=5");

    answers.clear();
    service.Answer("POST", LOAD, {200, ServiceCopy("remote", "2024-03-05 10:00:00")});  // same date: the service's
    Load();
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"remote"}));
    EXPECT_EQ(File("/gameSave_42.db"), ServiceCopy("remote", "2024-03-05 10:00:00"));
    EXPECT_FALSE(IconOn());
}

// Player "0" is answered from the local save even with the internet flag on. The second load
// repeats this after a login as "42", while the open session still names "0".
TEST_F(GameLoad, TheDefaultPlayerIsAnsweredLocallyWithoutARequest) {
    OpenSession("0");
    PimApp::internetAvailable() = true;
    LocalSave("mine", "2024-01-01 00:00:00");
    Load();
    LogIn("42");  // the session's player decides, not the current one
    Load();
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"mine", "mine"}));
    EXPECT_FALSE(log.Contains("Player is not default"));
    EXPECT_TRUE(RequestsTo(LOAD).empty());
    EXPECT_FALSE(IconOn());
}

// The callback still runs when there is nothing to give: it gets an empty optional, so a caller
// waiting for the answer is not left hanging.
TEST_F(GameLoad, OfflineWithoutASaveTheAnswerIsNone) {
    LogIn("42");
    OpenSession("42");
    PimApp::internetAvailable() = false;
    Load();
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_TRUE(RequestsTo(LOAD).empty());
}

TEST_F(GameLoad, AFailedOrUnusableLoadFallsBackOnTheLocalSave) {
    LogIn("42");
    OpenSession("42");
    PimApp::internetAvailable() = true;
    // Four ways for a reply to be of no use: an error status, a body that is not JSON, an empty
    // date, and a date that does not parse. The last two carry a game text, yet without a usable
    // date it cannot beat the local copy.
    const Reply replies[] = {
        {500, ""},
        {200, "<html>maintenance</html>", "text/html"},
        {200, ServiceCopy("remote", "")},  // the service has no copy yet
        {200, ServiceCopy("remote", "yesterday")},
    };
    LocalSave("local", "2024-03-05 10:00:00");
    const auto before = File("/gameSave_42.db");
    for (const auto& reply : replies) {
        answers.clear();
        service.Answer("POST", LOAD, reply);
        Load();
        EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"local"})) << reply.body;
        EXPECT_FALSE(IconOn()) << reply.body;
    }
    EXPECT_EQ(File("/gameSave_42.db"), before);

    ASSERT_TRUE(engine.storage().Delete(Path("/gameSave_42.db")));
    // The save is also held in memory, so deleting the file alone would leave a copy to fall back
    // on. With both gone, the failed request ends in an empty answer.
    PimSaveCache::ClearCache();
    answers.clear();
    service.Answer("POST", LOAD, {500, ""});
    Load();
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt}));
}

// Nobody has logged in, so the save goes to the file of player "0". The single-digit parts of the
// clock are padded: 7, 8, 9 becomes 07:08:09.
TEST_F(GameLoad, SavingStampsTheLocalTime) {
    engine.clock().SetFixed({2024, 3, 5, 7, 8, 9});
    PimApp::SaveGameData("progress");
    EXPECT_EQ(File("/gameSave_0.db"), ServiceCopy("progress", "2024-03-05 07:08:09"));
    EXPECT_TRUE(RequestsTo(LOAD).empty());
}
