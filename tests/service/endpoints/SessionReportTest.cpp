/*
 * Posts game session reports to a running service and checks the reply, the stored rows, the
 * trophies and the save that a later load gives back. Session builds the input and Save the
 * expected answer of a load, while the fixture turns session lists into JSON, posts them and reads
 * the replies into records. GoogleTest builds a new fixture for each test, so row counts and
 * trophy totals start from the same state. In that state demo already has three trophies, so an
 * expected total of 4 means that one was earned.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/EngagementRecords.h"
#include "records/SessionRecords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Kelvo::Framework::Web;
using Testing::ServiceHarness;

// The message is derived from the code, so Save(1102, "", "") also expects m to be MSG_1102.
GameData Save(int s, std::string gameData, std::string dateEnd) {
    GameData save(std::move(gameData), std::move(dateEnd));
    save.s = s;
    save.m = "MSG_" + std::to_string(s);
    return save;
}

// Fields that are not passed in are the same in each session built here, so two sessions differ
// just in what the caller passes or changes afterwards. A nullopt save leaves game_data unset,
// which is not the same as an empty save.
GameSessionData Session(std::string player, std::optional<std::string> save, std::string dateEnd, int game = 1) {
    GameSessionData session;
    session.player_id = std::move(player);
    session.game_id = game;
    session.game_info = std::vector<std::string>{"scene=granja"};
    session.game_data = std::move(save);
    session.date_start = "2024-01-01 10:00:00";
    session.date_end = std::move(dateEnd);
    session.user_agent = "Android OS 13 / API-33";
    return session;
}

class SessionReportTest : public testing::Test {
protected:
    ReportSessionsResultData Report(const std::vector<GameSessionData>& sessions) {
        ReportSessionsData report;
        report.game_sessions = sessions;
        return ReportText(Platform::Json::Write(report));
    }
    // Sends the text as it stands, so a test can post malformed JSON, which Report cannot produce
    // because it starts from records.
    ReportSessionsResultData ReportText(const std::string& text) {
        return Testing::ReadReply<ReportSessionsResultData>(
            client->Post("/game/reportsessions", {{"game_sessions", text}}));
    }
    GameData Load(const std::string& player, const std::string& game) {
        return Testing::ReadReply<GameData>(client->Post("/game/loadgame", {{"player_id", player}, {"game_id", game}}));
    }
    GameData Load() { return Load(demo, "1"); }
    int Trophies() {
        return Testing::ReadReply<TrophiesData>(client->Post("/game/trophies", {{"game_id", "1"}, {"player_id", demo}}))
            .trophies;
    }
    // Counts the rows of all players and games straight from the database, so a test need not rely
    // on the counts in the reply.
    std::int64_t StoredSessions() const { return service.QueryNumber("SELECT count(*) FROM game_sessions;"); }

    // Members are initialised in the order they are declared: client needs service, and both
    // player ids are fetched through client. Moving one of them up would use an object that does
    // not exist yet.
    ServiceHarness service;
    std::unique_ptr<Testing::HttpsClient> client = service.Client();
    std::string demo = Testing::PlayerId(*client, "demo", "demo-pim-2024");
    std::string demo2 = Testing::PlayerId(*client, "demo2", "demo2-pim-2024");
};

TEST_F(SessionReportTest, AReportedSessionIsStoredAndItsSaveLoads) {
    const auto result = Report({Session(demo, R"({"level":3})", "2024-03-05 07:08:09")});
    EXPECT_EQ(result, (ReportSessionsResultData{1000, "MSG_1000", 1, 0, 1}));
    EXPECT_EQ(Load(), Save(1100, R"({"level":3})", "2024-03-05 07:08:09"));
    EXPECT_EQ(Trophies(), 4);
}

TEST_F(SessionReportTest, AReportSentAgainAfterALostReplyIsNotStoredTwice) {
    const std::vector<GameSessionData> sessions = {Session(demo, "a", "2024-03-05 07:08:09"),
                                                   Session(demo, "b", "2024-03-05 08:00:00")};
    EXPECT_EQ(Report(sessions).trophies, 2);
    const auto again = Report(sessions);
    // Both sessions still count as processed when they are sent again; what drops to 0 is the
    // trophies, which the reply gives as newly earned and not as a total.
    EXPECT_EQ(again, (ReportSessionsResultData{1000, "MSG_1000", 2, 0, 0}));
    EXPECT_EQ(StoredSessions(), 2);
    EXPECT_EQ(Trophies(), 5);

    // The dates and the save are unchanged, so the user agent alone is enough to make this a
    // different session with a row and a trophy of its own.
    auto changed = sessions[1];
    changed.user_agent = "iOS 17";
    EXPECT_EQ(Report({changed}).trophies, 1);
    EXPECT_EQ(StoredSessions(), 3);
}

TEST_F(SessionReportTest, TheSaveIsTheOneOfTheSessionThatEndedLast) {
    EXPECT_EQ(Report({Session(demo, "may", "2024-05-01 00:00:00")}).s, 1000);
    EXPECT_EQ(Report({Session(demo, "april", "2024-04-30 23:59:59")}).s, 1000);
    // As plain text 987-12-31 sorts after 2024-05-01, because 9 is greater than 2, and so does
    // "yesterday" below. Picking the save by comparing strings would replace "may" with one of
    // these.
    EXPECT_EQ(Report({Session(demo, "year 987", "987-12-31 23:59:59")}).s, 1000);
    EXPECT_EQ(Report({Session(demo, "no date", "yesterday")}).s, 1000);
    EXPECT_EQ(Load().game_data, "may");
}

TEST_F(SessionReportTest, ASessionWithoutASaveLeavesTheLastSave) {
    EXPECT_EQ(
        Report({Session(demo, "kept", "2024-05-01 00:00:00"), Session(demo, std::nullopt, "2024-06-01 00:00:00")}).s,
        1000);
    EXPECT_EQ(Load().game_data, "kept");
    // The date belongs to the session whose save is returned, not to the later one in June that
    // brought no save.
    EXPECT_EQ(Load().date_end, "2024-05-01 00:00:00");
}

TEST_F(SessionReportTest, SavesArePerPlayerAndGame) {
    EXPECT_EQ(
        Report({Session(demo, "game two", "2024-05-01 00:00:00", 2), Session(demo2, "demo2", "2024-05-01 00:00:00")}).s,
        1000);
    EXPECT_EQ(Load(demo, "2").game_data, "game two");
    EXPECT_EQ(Load(demo2, "1").game_data, "demo2");
    // demo has a save for game 2 and demo2 has one for game 1, so a lookup that ignored either the
    // player or the game would find something here instead of answering 1102.
    EXPECT_EQ(Load(demo, "1"), Save(1102, "", ""));
}

TEST_F(SessionReportTest, SessionsOfNoKnownPlayerAreCountedAsNotProcessed) {
    const auto result = Report({Session("0", "x", "2024-01-01 11:00:00"), Session("999", "x", "2024-01-01 11:00:00"),
                                Session("abc", "x", "2024-01-01 11:00:00"), Session(demo, "x", "2024-01-01 11:00:00")});
    // Ids that are zero, unknown or not a number each add to the not processed count without
    // failing the report: four sent, one stored, three passed over, and the code is still 1000.
    EXPECT_EQ(result, (ReportSessionsResultData{1000, "MSG_1000", 1, 3, 1}));
    EXPECT_EQ(StoredSessions(), 1);
}

TEST_F(SessionReportTest, AnEmptyListIsAccepted) {
    EXPECT_EQ(Report({}), (ReportSessionsResultData{1000, "MSG_1000", 0, 0, 0}));
    // An object without the game_sessions field counts as an empty report, whereas a field of the
    // wrong type is refused in the next test.
    EXPECT_EQ(ReportText("{}").s, 1000);
}

TEST_F(SessionReportTest, AReportThatIsNotASessionListIs1001AndStoresNothing) {
    // This valid session stands in front of a broken one in two of the texts. Storing sessions
    // while still reading the list would be wrong, as one bad entry has to refuse the whole
    // report. The id 99999999999 is a number, but too large for 32 bits.
    const std::string good = R"({"player_id":"1","game_id":1,"date_end":"2024-01-01 11:00:00","game_data":"x"})";
    for (const std::string& text : {std::string("not json"), std::string("[]"), std::string(R"({"game_sessions":{}})"),
                                    R"({"game_sessions":[)" + good + R"(,{"player_id":"1","game_id":"one"}]})",
                                    R"({"game_sessions":[)" + good + R"(,{"player_id":"1","game_id":99999999999}]})",
                                    std::string(R"({"game_sessions":[)")}) {
        EXPECT_EQ(ReportText(text), (ReportSessionsResultData{1001, "MSG_1001", 0, 0, 0})) << text;
    }
    EXPECT_EQ(Testing::ReadReply<ReportSessionsResultData>(client->Post("/game/reportsessions", {})).s, 1001);
    EXPECT_EQ(
        Testing::ReadReply<ReportSessionsResultData>(client->Post("/game/reportsessions", {{"game_sessions", ""}})).s,
        1001);
    EXPECT_EQ(StoredSessions(), 0);
}

TEST_F(SessionReportTest, AFullSessionCacheIsStoredWhole) {
    // What a full session cache holds: 10485760 bytes of JSON as UTF-16, much of it escaped.
    std::vector<GameSessionData> sessions;
    for (int i = 0; i < 10; ++i) {
        // The loop repeats a piece holding quotes, which JSON has to escape, and the characters &
        // = + %, which have a meaning in form encoding and must arrive unchanged. The index added
        // at the end makes each save different.
        std::string save;
        while (save.size() < 478'000) save += R"({"nivel":"número ñ","x":[1,2,3]} & = + % )";
        save += std::to_string(i);
        sessions.push_back(Session(demo, save, "2024-03-0" + std::to_string(i) + " 10:00:00"));
    }
    ReportSessionsData report;
    report.game_sessions = sessions;
    const std::string text = Platform::Json::Write(report);
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so leaving them out counts
    // characters. Each takes two bytes in UTF-16, which holds for ñ and the others used here but
    // not for characters above U+FFFF.
    const auto utf16Bytes = 2 * std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    // The two bounds keep the test meaningful if the saves change: the text must fit the limit and
    // yet come close to it.
    ASSERT_LE(utf16Bytes, 10485760);
    ASSERT_GT(utf16Bytes, 10000000);

    EXPECT_EQ(ReportText(text), (ReportSessionsResultData{1000, "MSG_1000", 10, 0, 10}));
    // The last session has the latest end date, so its save is the one to be loaded, and it must
    // come back byte for byte.
    EXPECT_EQ(Load().game_data, *sessions.back().game_data);
}

// The service's clock stands at 2026-01-01 00:00:00 UTC.
TEST_F(SessionReportTest, SessionsDatedMoreThanADayAheadAreNotStored) {
    const auto result =
        Report({Session(demo, "for ever", "9999-12-31 23:59:59"), Session(demo, "tomorrow", "2026-01-01 23:00:00"),
                Session(demo, "next week", "2026-01-08 10:00:00")});
    // Tomorrow's session ends 23 hours ahead of the clock and is kept; the other two lie more than
    // a day ahead and count as not processed.
    EXPECT_EQ(result, (ReportSessionsResultData{1000, "MSG_1000", 1, 2, 1}));
    EXPECT_EQ(Load().game_data, "tomorrow");
    // The end date is in the past here, so it is the start date alone that gets the session turned
    // down.
    auto startsLater = Session(demo, "started ahead", "2025-12-31 10:00:00");
    startsLater.date_start = "2026-06-01 10:00:00";
    EXPECT_EQ(Report({startsLater}).noprocessed, 1);
    EXPECT_EQ(StoredSessions(), 1);
}

TEST_F(SessionReportTest, AReportEarnsAtMostAHundredTrophies) {
    std::vector<GameSessionData> sessions;
    for (int i = 0; i < 150; ++i) {
        // The dates are the same throughout and just the save differs, from s0 to s149, which is
        // enough for 150 separate rows.
        sessions.push_back(Session(demo, std::string("s").append(std::to_string(i)), "2023-11-01 10:00:00"));
    }
    const auto result = Report(sessions);
    EXPECT_EQ(result.processed, 150);
    // The limit applies to trophies and not to storage: all 150 sessions are kept, and the total
    // becomes 3 + 100 = 103.
    EXPECT_EQ(result.trophies, 100);
    EXPECT_EQ(StoredSessions(), 150);
    EXPECT_EQ(Trophies(), 103);
}

TEST_F(SessionReportTest, EveryReportIsLoggedWithItsClientsAddress) {
    (void)service.ClientFrom("127.0.0.6")
        ->Post(
            "/game/reportsessions",
            {{"game_sessions", Platform::Json::Write(ReportSessionsData{{Session(demo, "x", "2023-11-01 10:00:00"),
                                                                         Session("0", "y", "2023-11-01 10:00:00")}})}});
    EXPECT_TRUE(service.Log().Contains("report from 127.0.0.6: 2 sessions, 1 processed, 1 not processed, 1 trophies"))
        << service.Log().All();
}

TEST_F(SessionReportTest, ALoadWithoutItsFieldsIs1101) {
    for (const Testing::Fields& form : {Testing::Fields{{"game_id", "1"}}, Testing::Fields{{"player_id", "1"}},
                                        Testing::Fields{{"player_id", "x"}, {"game_id", "1"}}}) {
        // A player id that is not a number is answered like a missing field, unlike in a report,
        // where such a session is merely not processed.
        EXPECT_EQ(Testing::ReadReply<GameData>(client->Post("/game/loadgame", form)), Save(1101, "", ""));
    }
}

}  // namespace
