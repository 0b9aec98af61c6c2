/*
 * Pins down single cases of the JSON records: members missing from a reply, null against an empty
 * string, and values that pass from one record into another. Each test reads or writes one record
 * through Platform::Json and compares members or the exact text.
 */
#include "platform/json/Json.h"
#include "records/PimAppRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace Kelvo::Framework::Web;
using Platform::Json::Read;
using Platform::Json::Write;

TEST(ReportSessionsResultData, ReplyWithOnlyAnAcceptedCodeReadsWithDefaultsForTheRest) {
    const auto result = Read<ReportSessionsResultData>(R"({"s":1000})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->s, static_cast<int>(EReportSessionsResult::Ok));
    EXPECT_EQ(result->m, "");
    EXPECT_EQ(result->processed, 0);
    EXPECT_EQ(result->noprocessed, 0);
    EXPECT_EQ(result->trophies, 0);
}

TEST(GameData, TwoArgumentConstructorWritesAZeroCodeAndAnEmptyMessage) {
    const GameData save(R"({"level":2})", "2024-03-05 17:09:41");
    // The save is itself JSON but travels as a string, so its quotes are escaped: {"level":2}
    // becomes "{\"level\":2}".
    EXPECT_EQ(Write(save), R"({"s":0,"m":"","game_data":"{\"level\":2}","date_end":"2024-03-05 17:09:41"})");
}

TEST(ReportSessionsData, ReadFromAnEmptyObjectHasNoSessions) {
    const auto report = Read<ReportSessionsData>("{}");
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->game_sessions.empty());
}

TEST(GameSessionData, ToGameDataCarriesTheSaveTextAndClosingDate) {
    GameSessionData session;
    session.game_data = R"({"level":4})";
    session.date_start = "2024-03-05 17:00:00";
    session.date_end = "2024-03-05 17:30:00";
    EXPECT_EQ(session.ToGameData(), GameData(R"({"level":4})", "2024-03-05 17:30:00"));

    // A session without a save yields the same GameData as an empty one, so the difference ends at
    // this conversion.
    session.game_data.reset();
    EXPECT_EQ(session.ToGameData(), GameData("", "2024-03-05 17:30:00"));
}

TEST(GameSessionData, NoSaveAndAnEmptySaveStayApart) {
    GameSessionData session;
    session.game_data = "";
    EXPECT_EQ(Read<GameSessionData>(Write(session))->game_data, std::optional<std::string>(""));
    // Null must read as no value, while "" above comes back as a present but empty save.
    EXPECT_EQ(Read<GameSessionData>(R"({"game_data":null})")->game_data, std::nullopt);
}

TEST(PimAppRecords, NamesTheRecordsAsMembersOfTheAppManager) {
    struct AppManager : PimAppRecords {};
    const auto reply =
        Read<AppManager::UserLoginData>(R"({"s":200,"m":"MSG_200","player_data":{"id":"77","username":"Олена"}})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->s, static_cast<int>(AppManager::EUserSessionResult::Ok));
    // The two-argument constructor leaves the other members at their defaults, which matches a
    // reply that carries only id and username.
    EXPECT_EQ(reply->player_data, AppManager::PlayerData("77", "Олена"));
}

}  // namespace
