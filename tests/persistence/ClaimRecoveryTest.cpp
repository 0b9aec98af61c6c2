#include "SaveCacheFixture.h"
#include "support/FailingReads.h"

#include <gmock/gmock.h>

#include <cerrno>

using Kelvo::Framework::Utils::KelvoSerialization;
using ::testing::ElementsAre;

// A claim that cannot finish, whether the disk is full or the process ends half-way,
// leaves the default player's sessions to the next claim, which moves each of them once.
class ClaimRecovery : public SaveCacheFixture {
protected:
    void SetUp() override {
        Put("/sessionsCache_0.db",
            KelvoSerialization::ToJson(ReportSessionsData{{Session("0", "d1"), Session("0", "d2")}}));
        PimApp::SetPlayerData(PimApp::PlayerData("42", "ana"));
        Put("/sessionsCache_42.db", KelvoSerialization::ToJson(ReportSessionsData{{Session("42", "own")}}));
    }
    // The next run on the same directory logs in and claims again.
    std::vector<std::string> ClaimInTheNextRun(Platform::FaultPoint fault = {}) {
        Platform::Engine next(Platform::EngineConfig{dataDir.path(), resourceDir.path(), std::move(fault)});
        PimApp::SetPlayerData(PimApp::PlayerData("42", "ana"));
        PimSaveCache::ClaimDefaultUserSessions("42");
        return Stored();
    }
    std::vector<std::string> Stored() {
        std::vector<std::string> out;
        for (const auto& s : Sessions("/sessionsCache_42.db").game_sessions)
            out.push_back(s.player_id + ":" + s.game_info->front());
        return out;
    }
};

TEST_F(ClaimRecovery, AClaimWhoseWriteFailsLosesNothing) {
    engine.storage().SimulateDiskFullAfter(0);
    PimSaveCache::ClaimDefaultUserSessions("42");
    EXPECT_EQ(log.Lines().back().level, Platform::LogLevel::Error);
    engine.storage().SimulateDiskFullAfter(std::nullopt);
    EXPECT_THAT(ClaimInTheNextRun(), ElementsAre("42:own", "42:d1", "42:d2"));
}

TEST_F(ClaimRecovery, AClaimEndedAfterItsWriteIsFinishedOnceByTheNextOne) {
    const std::vector<std::pair<const char*, Platform::FaultPoint>> nextRuns{
        {"every file reads", {}},
        // The claim then finishes before the player's sessions are in memory.
        {"the player's file fails to read once", Testing::FailingReads("/sessionsCache_42.db")},
    };
    for (const auto& [what, fault] : nextRuns) {
        SCOPED_TRACE(what);
        SetUp();
        {
            // Every removal fails: as if the process ended right after the claimed sessions were written.
            Platform::Engine ended(Platform::EngineConfig{dataDir.path(), resourceDir.path(),
                                                          [](Platform::StorageCall call, const std::filesystem::path&) {
                                                              return call == Platform::StorageCall::Unlink ? EIO : 0;
                                                          }});
            PimApp::SetPlayerData(PimApp::PlayerData("42", "ana"));
            PimSaveCache::ClaimDefaultUserSessions("42");
        }
        EXPECT_THAT(Stored(), ElementsAre("42:own", "42:d1", "42:d2"));
        EXPECT_THAT(ClaimInTheNextRun(fault), ElementsAre("42:own", "42:d1", "42:d2"));
        EXPECT_FALSE(File("/sessionsCache_0.db"));
        EXPECT_FALSE(File("/sessionsCache_42.db.claimed"));
    }
}

TEST_F(ClaimRecovery, SessionsTheDefaultPlayerPlaysAfterAnUnfinishedClaimAreClaimedToo) {
    engine.storage().SimulateDiskFullAfter(0);
    PimSaveCache::ClaimDefaultUserSessions("42");
    engine.storage().SimulateDiskFullAfter(std::nullopt);
    {
        Platform::Engine offline(Platform::EngineConfig{dataDir.path(), resourceDir.path()});
        PimSaveCache::SaveGameSession(Session("0", "offline"));
    }
    EXPECT_THAT(ClaimInTheNextRun(), ElementsAre("42:own", "42:d1", "42:d2", "42:offline"));
}
