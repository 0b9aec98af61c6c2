/*
 * Exercises the files that hold unsent sessions and game saves: appending, trimming to the size
 * limit, claiming the default player's data, and recovery from broken content or a full disk.
 * Tests place raw text with Put, act through PimSaveCache and compare the files afterwards.
 * PimSaveCache also keeps what it loaded in memory, so a test that swaps a file under a loaded
 * cache has to call ClearCache first.
 */
#include "SaveCacheFixture.h"

#include "platform/text/Utf16Size.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

class SessionFiles : public SaveCacheFixture {};

TEST_F(SessionFiles, SavedSessionsAppendToTheCurrentPlayersFileOldestFirst) {
    PimSaveCache::SaveGameSession(Session("0", "a"));
    PimSaveCache::SaveGameSession(Session("0", "b"));
    EXPECT_TRUE(log.Contains("No cache found, creating a new one."));
    const auto stored = Sessions("/sessionsCache_0.db");
    ASSERT_EQ(stored.game_sessions.size(), 2u);
    EXPECT_EQ(stored.game_sessions[1], Session("0", "b"));
}

// A million ASCII characters take two million bytes in UTF-16, or 1.91 MB with 1048576 bytes to
// the MB. Removing "a" leaves about 12 million bytes, still over the limit, and removing "b"
// leaves about 10 million, which fits, so "c" and "d" remain.
TEST_F(SessionFiles, ASessionPushingTheCacheOverTheLimitDropsTheOldestOneAtATime) {
    // Three sessions of about 1.9 MB (UTF-16) each, then one of 7.6 MB: 13.4 MB in all.
    for (const char* tag : {"a", "b", "c"}) PimSaveCache::SaveGameSession(Session("0", tag, 1000000));
    // Clears the line about creating a new cache, since the list of log texts below has to match
    // exactly.
    log.Clear();
    PimSaveCache::SaveGameSession(Session("0", "d", 4000000));
    const auto stored = Sessions("/sessionsCache_0.db");
    ASSERT_EQ(stored.game_sessions.size(), 2u);
    EXPECT_EQ(stored.game_sessions[0].game_info->front(), "c");
    EXPECT_LE(Platform::Utf16ByteCount(*File("/sessionsCache_0.db")), PimSaveCache::CACHE_SIZE_LIMIT);
    EXPECT_THAT(log.Texts(),
                ElementsAre("Cache size reduced by removing oldest game session, current size is :11.45 MB.",
                            "Cache size reduced by removing oldest game session, current size is :9.54 MB.",
                            "Session cache over its size limit: dropped 2 oldest game sessions (3.82 MB) that "
                            "were never uploaded"));
}

// Two sessions of about 3.81 MB fit, so nothing is logged; the third brings the total to about
// 11.4 MB and one has to go. With debug off the line per removal disappears, but the warning about
// lost sessions stays.
TEST_F(SessionFiles, EveryTrimIsOneWarningAlsoWithoutTheDebugSwitch) {
    app.debug = false;
    PimSaveCache::SaveGameSession(Session("0", "a", 2000000));
    PimSaveCache::SaveGameSession(Session("0", "b", 2000000));
    ASSERT_TRUE(log.Lines().empty());
    PimSaveCache::SaveGameSession(Session("0", "c", 2000000));
    EXPECT_THAT(log.Lines(), ElementsAre(Testing::LogCapture::Line{
                                 Platform::LogLevel::Warning,
                                 "Session cache over its size limit: dropped 1 oldest game session (3.81 MB) that "
                                 "was never uploaded"}));
}

// Trimming goes from the oldest on and does not spare the session just added. "small" is dropped
// first, the 12 million bytes of "huge" are still too much, and the file ends as a valid empty
// list.
TEST_F(SessionFiles, ASessionLargerThanTheLimitAloneLeavesAnEmptyList) {
    PimSaveCache::SaveGameSession(Session("0", "small"));
    PimSaveCache::SaveGameSession(Session("0", "huge", 6000000));
    EXPECT_EQ(File("/sessionsCache_0.db"), "{\"game_sessions\":[]}");
    EXPECT_EQ(log.Count("Cache size reduced by removing oldest game session, current size is :0.00 MB."), 1u);
}

// A claim rewrites the owner of each moved session to the new player and puts them behind the
// player's own, keeping their order. The default game save is taken over in memory alone: no file
// is written for "42", and the session file of "0" is removed.
TEST_F(SessionFiles, ClaimingMovesTheDefaultPlayersSessionsAfterTheOwnOnes) {
    Put("/gameSave_0.db", "{\"s\":0,\"m\":\"\",\"game_data\":\"default save\",\"date_end\":\"2024-01-01 00:00:00\"}");
    PimApp::SetPlayerData(PimApp::PlayerData("42", "ana"));
    Put("/sessionsCache_42.db",
        Kelvo::Framework::Utils::KelvoSerialization::ToJson(ReportSessionsData{{Session("42", "own")}}));
    Put("/sessionsCache_0.db", Kelvo::Framework::Utils::KelvoSerialization::ToJson(
                                   ReportSessionsData{{Session("0", "d1"), Session("0", "d2")}}));

    PimSaveCache::ClaimDefaultUserSessions("42");

    const auto stored = Sessions("/sessionsCache_42.db");
    ASSERT_EQ(stored.game_sessions.size(), 3u);
    std::vector<std::string> order;
    for (const auto& s : stored.game_sessions) order.push_back(s.player_id + ":" + s.game_info->front());
    EXPECT_THAT(order, ElementsAre("42:own", "42:d1", "42:d2"));
    EXPECT_FALSE(File("/sessionsCache_0.db"));
    ASSERT_TRUE(PimSaveCache::gameSaveData());
    EXPECT_EQ(PimSaveCache::gameSaveData()->game_data, "default save");
    EXPECT_TRUE(File("/gameSave_0.db"));  // the default player's save stays on disk
    EXPECT_FALSE(File("/gameSave_42.db"));
}

// The default player's session file is what triggers a claim. Without it the default game save is
// not taken over either, although it is on disk.
TEST_F(SessionFiles, ClaimingWithoutADefaultCacheDoesNothing) {
    Put("/gameSave_0.db", "{\"game_data\":\"default save\"}");
    PimApp::SetPlayerData(PimApp::PlayerData("42", "ana"));
    PimSaveCache::ClaimDefaultUserSessions("42");
    EXPECT_FALSE(File("/sessionsCache_42.db"));
    EXPECT_FALSE(PimSaveCache::gameSaveData());
}

// The broken text is moved to a side file, not deleted, and the claim still writes the player's
// own file, here with an empty list.
TEST_F(SessionFiles, AnUnreadableDefaultCacheContributesNothingButTheClaimGoesOn) {
    Put("/sessionsCache_0.db", "{\"game_sessions\":[{\"player_id\":");
    PimApp::SetPlayerData(PimApp::PlayerData("42", "ana"));
    PimSaveCache::ClaimDefaultUserSessions("42");
    EXPECT_EQ(File("/sessionsCache_42.db"), "{\"game_sessions\":[]}");
    EXPECT_FALSE(File("/sessionsCache_0.db"));
    EXPECT_EQ(File("/sessionsCache_0.db.unreadable"), "{\"game_sessions\":[{\"player_id\":");
}

TEST_F(SessionFiles, AnUnreadableCacheStartsEmptyAndIsKeptAsideBeforeItIsReplaced) {
    // From an empty file through plain text and the wrong top-level type to a list or a field of
    // the wrong type; the last two are well-formed JSON and fail on their content.
    for (const std::string bad :
         {"", "not json", "[1,2]", "{\"game_sessions\":7}", "{\"game_sessions\":[{\"game_id\":\"x\"}]}"}) {
        // Drops the sessions held in memory from the previous round; otherwise the text put next
        // would not be loaded.
        PimSaveCache::ClearCache();
        Put("/sessionsCache_0.db", bad);
        EXPECT_EQ(PimSaveCache::sessionsCache().count(), 0u) << bad;
        PimSaveCache::SaveGameSession(Session("0", "new"));
        EXPECT_EQ(Sessions("/sessionsCache_0.db").game_sessions.size(), 1u) << bad;
        // For the empty text nothing is checked about a side file, as there would be no content to
        // keep.
        if (!bad.empty()) {
            EXPECT_EQ(File("/sessionsCache_0.db.unreadable"), bad);
        }
    }
}

// Characters that could form a path are written as a percent sign and their hex code, "." as %2E
// and "/" as %2F, so the id stays a single file name. Digits pass unchanged, so an ordinary id
// such as 1234 keeps its plain name.
TEST_F(SessionFiles, APlayerIdCannotNameAFileOutsideTheDataDirectory) {
    PimApp::SetPlayerData(PimApp::PlayerData("../../evil/x", "mallory"));
    EXPECT_EQ(PimSaveCache::cacheFileName(), "/sessionsCache_%2E%2E%2F%2E%2E%2Fevil%2Fx.db");
    EXPECT_EQ(PimSaveCache::gameSaveFileName(), "/gameSave_%2E%2E%2F%2E%2E%2Fevil%2Fx.db");
    PimSaveCache::SaveGameSession(Session("../../evil/x", "s"));
    EXPECT_TRUE(File("/sessionsCache_%2E%2E%2F%2E%2E%2Fevil%2Fx.db"));
    PimApp::SetPlayerData(PimApp::PlayerData("1234", "ok"));
    EXPECT_EQ(PimSaveCache::cacheFileName(), "/sessionsCache_1234.db");
}

// The failed write must leave the old file whole, not cut at 20 bytes. The second session is kept
// in memory, so the next write that succeeds stores all three.
TEST_F(SessionFiles, AFullDiskKeepsThePreviousFileAndTheSessionInMemory) {
    PimSaveCache::SaveGameSession(Session("0", "first"));
    const auto before = File("/sessionsCache_0.db");
    engine.storage().SimulateDiskFullAfter(20);
    PimSaveCache::SaveGameSession(Session("0", "second"));
    EXPECT_EQ(File("/sessionsCache_0.db"), before);
    EXPECT_EQ(log.Lines().back().level, Platform::LogLevel::Error);
    engine.storage().SimulateDiskFullAfter(std::nullopt);
    PimSaveCache::SaveGameSession(Session("0", "third"));
    EXPECT_EQ(Sessions("/sessionsCache_0.db").game_sessions.size(), 3u);
}

TEST_F(SessionFiles, GameSavesAreWrittenWholeAndReadOnDemand) {
    EXPECT_FALSE(PimSaveCache::gameSaveData());
    Put("/gameSave_0.db", "{\"s\":0,\"m\":\"\",\"game_data\":\"late\",\"date_end\":\"2024-01-01 00:00:00\"}");
    // A missing save is not remembered as missing, so a file that appears after the first lookup
    // is found without ClearCache.
    ASSERT_TRUE(PimSaveCache::gameSaveData());  // no save yet: every read looks again
    EXPECT_EQ(PimSaveCache::gameSaveData()->game_data, "late");
    PimSaveCache::SaveGameData(Kelvo::Framework::Web::GameData("progress ✓", "2024-03-05 07:08:09"));
    EXPECT_EQ(File("/gameSave_0.db"),
              "{\"s\":0,\"m\":\"\",\"game_data\":\"progress ✓\",\"date_end\":\"2024-03-05 07:08:09\"}");
    PimSaveCache::ClearCache();
    EXPECT_FALSE(File("/gameSave_0.db"));
    EXPECT_FALSE(PimSaveCache::gameSaveData());
}

// Reading a broken save again must not copy it aside again, but different broken content must be.
// The fault point serves as a counter here: it returns 0, so no call fails, and it counts renames
// whose path ends in ".unreadable".
TEST_F(SessionFiles, AnUnreadableGameSaveIsCopiedAsideOnceHoweverOftenItIsRead) {
    int copies = 0;
    engine.storage().SetFaultPoint([&](Platform::StorageCall call, const std::filesystem::path& path) {
        if (call == Platform::StorageCall::Rename && path.native().ends_with(".unreadable")) ++copies;
        return 0;
    });
    Put("/gameSave_0.db", "{\"game_data\": tru");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(PimSaveCache::gameSaveData());
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(File("/gameSave_0.db.unreadable"), "{\"game_data\": tru");
    Put("/gameSave_0.db", "another broken save");
    EXPECT_FALSE(PimSaveCache::gameSaveData());
    EXPECT_EQ(copies, 2);
    // There is one side file per save, so the newer broken text replaces the earlier one.
    EXPECT_EQ(File("/gameSave_0.db.unreadable"), "another broken save");
}
