/*
 * Checks that a read error never costs the player stored data, for the session cache, the game
 * save and the key-value cache. Each test puts a known file in place, makes a limited number of
 * its reads fail, drives the managers through their static methods, and then compares the file
 * with what it held before. The outcomes differ by kind of data: sessions and key-value entries
 * are merged with newer ones, while a game save is a single value, so the old file is kept under
 * another name.
 */
#include "SaveCacheFixture.h"

#include "persistence/PimCache.h"
#include "support/FailingReads.h"

#include <gmock/gmock.h>

using Kelvo::Framework::Managers::PimCache;
using Kelvo::Framework::Utils::KelvoSerialization;
using ::testing::HasSubstr;

// A read that fails after the open is neither a missing nor an empty file: nothing
// replaces the file until it has been read, and what it held joins what came since.
class ReadFailure : public SaveCacheFixture {
protected:
    void SetUp() override { PimApp::SetPlayerData(PimApp::PlayerData("42", "ana")); }

    void PutSessions(const std::string& name, const std::vector<std::string>& tags) {
        ReportSessionsData data;
        for (const auto& tag : tags) data.game_sessions.push_back(Session("42", tag));
        Put(name, KelvoSerialization::ToJson(data));
    }
    // Expects every stored session to have a non-empty game_info, since the first entry is taken
    // without a check.
    std::vector<std::string> Tags(const std::string& name) {
        std::vector<std::string> tags;
        for (const auto& s : Sessions(name).game_sessions) tags.push_back(s.game_info->front());
        return tags;
    }
    // Level and name must match on the same log line, so an error about another file does not
    // satisfy it.
    bool ErrorNaming(const std::string& name) const {
        for (const auto& line : log.Lines())
            if (line.level == Platform::LogLevel::Error && line.text.find(name) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ReadFailure, TheSessionCacheKeepsItsSessionsAndAddsTheNewOnesOnceItReads) {
    PutSessions("/sessionsCache_42.db", {"1", "2", "3", "4", "5", "6"});
    const auto six = File("/sessionsCache_42.db");
    engine.storage().SetFaultPoint(Testing::FailingReads("/sessionsCache_42.db", 2));

    PimSaveCache::SaveGameSession(Session("42", "7"));  // loading fails, and so does reading before the write
    EXPECT_TRUE(ErrorNaming("/sessionsCache_42.db"));
    EXPECT_EQ(File("/sessionsCache_42.db"), six);
    // Both failures are used up, so the six sessions from the file come first, then 7, which was
    // held in memory, then 8.
    PimSaveCache::SaveGameSession(Session("42", "8"));  // it reads now
    EXPECT_THAT(Tags("/sessionsCache_42.db"), ::testing::ElementsAre("1", "2", "3", "4", "5", "6", "7", "8"));
    EXPECT_EQ(PimSaveCache::sessionsCache().count(), 8u);
}

TEST_F(ReadFailure, AGameSaveThatFailedToReadIsNotOverwrittenAndIsKeptAsideOnceItReads) {
    Put("/gameSave_42.db",
        KelvoSerialization::ToJson(Kelvo::Framework::Web::GameData("level 9", "2024-01-01 00:00:00")));
    const auto progress = File("/gameSave_42.db");
    // The load and its second try, then the read before the first save.
    engine.storage().SetFaultPoint(Testing::FailingReads("/gameSave_42.db", 3));
    // This call uses two of the three failures, leaving the last one for the save below.
    EXPECT_FALSE(PimSaveCache::gameSaveData());
    EXPECT_TRUE(ErrorNaming("/gameSave_42.db"));

    PimSaveCache::SaveGameData(Kelvo::Framework::Web::GameData("level 1", "2024-03-05 07:08:09"));
    EXPECT_EQ(File("/gameSave_42.db"), progress);
    ASSERT_TRUE(PimSaveCache::gameSaveData());  // the game's own copy stays in memory
    EXPECT_EQ(PimSaveCache::gameSaveData()->game_data, "level 1");

    // The first save that can read the old file. It had not been loaded, so its bytes move to the
    // .unreadable name before level 2 takes its place.
    PimSaveCache::SaveGameData(Kelvo::Framework::Web::GameData("level 2", "2024-03-05 07:09:09"));
    EXPECT_EQ(File("/gameSave_42.db.unreadable"), progress);
    EXPECT_THAT(*File("/gameSave_42.db"), HasSubstr("level 2"));
}

TEST_F(ReadFailure, AGameSaveThatFailsToReadOnceIsReadAgainBeforeTheGameHearsOfNoSave) {
    // The load function runs between the login and the first request for the save. It is empty for
    // the player's own save, which needs no extra step to be read.
    struct Case {
        const char* what;
        const char* file;
        void (*load)();
    };
    const std::vector<Case> cases{
        {"the player's own save", "/gameSave_42.db", [] {}},
        {"the default player's save taken at a claim", "/gameSave_0.db",
         [] { PimSaveCache::ClaimDefaultUserSessions("42"); }},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own directory, run-1 and run-2, so files left by the first cannot
        // influence the second.
        const auto dir = dataDir.path() / ("run-" + std::to_string(++run));
        // The fault point is given at construction, so it is already in place for the engine's own
        // first reads; it only concerns the case's file.
        Platform::Engine next(Platform::EngineConfig{dir, resourceDir.path(), Testing::FailingReads(c.file)});
        // A failed ASSERT inside a lambda leaves only the lambda, so the test would go on after a
        // failed write, though it is still reported as failed.
        const auto put = [&](const std::string& name, const std::string& text) {
            ASSERT_TRUE(next.storage().WriteAllText(dir.string() + name, text));
        };
        put("/sessionsCache_0.db", KelvoSerialization::ToJson(ReportSessionsData{{Session("0", "d1")}}));
        put(c.file, KelvoSerialization::ToJson(Kelvo::Framework::Web::GameData("level 9", "2024-01-01 00:00:00")));
        PimApp::SetPlayerData(PimApp::PlayerData("42", "ana"));
        c.load();

        const auto& save = PimSaveCache::gameSaveData();
        // The placeholder text turns a missing save into a readable mismatch instead of a
        // dereference of an empty optional.
        EXPECT_EQ(save ? save->game_data : "<no save>", "level 9");
        PimSaveCache::SaveGameData(Kelvo::Framework::Web::GameData("level 10", "2024-03-05 07:08:09"));
        // Level 9 was read on the second try, so replacing it with level 10 is ordinary progress
        // and leaves no copy aside.
        EXPECT_FALSE(std::filesystem::exists(dir.string() + "/gameSave_42.db.unreadable"));
    }
}

TEST_F(ReadFailure, TheKeyValueCacheKeepsTheEntriesItCouldNotRead) {
    Put("/cache.txt", "{\"PrivacyPolicy\":\"the privacy text\",\"Terms\":\"old terms\"}");
    // Set before the cache object exists, so that its first read of the file is the one that
    // fails.
    engine.storage().SetFaultPoint(Testing::FailingReads("/cache.txt"));
    {
        auto scope = engine.Construct();
        engine.CreateObject("PimCache").AddComponent<PimCache>();
    }
    // With the file unread, a stored key looks absent and the caller's fallback is returned.
    EXPECT_EQ(PimCache::GetString("PrivacyPolicy", "none"), "none");
    EXPECT_TRUE(ErrorNaming("/cache.txt"));
    PimCache::SetString("Terms", "new terms");
    // The file is compared after quitting. Terms is in both places and the value set in this run
    // wins, while PrivacyPolicy, never seen in memory, comes back from the file.
    engine.Quit();
    EXPECT_EQ(File("/cache.txt"), "{\"PrivacyPolicy\":\"the privacy text\",\"Terms\":\"new terms\"}");
}
