/*
 * Puts the session report endpoint under load and checks limits on time, size, memory and log
 * growth. ReportOf builds the JSON text, which is sent as one form field, and the tests compare
 * the reply with what the database then holds. Several tests run a report on another thread while
 * the main one makes other requests, and they depend on an order: the competing state must be in
 * place before the request under test starts. The last test uses its own service, with many
 * clients at once, to watch SQLite's write-ahead log.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "harness/TlsConnection.h"
#include "records/EngagementRecords.h"
#include "records/SessionRecords.h"
#include "service/db/Connection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

using namespace Kelvo::Framework::Web;
using Testing::ServiceHarness;

// The largest session cache the app keeps, in UTF-16 bytes of its JSON text.
constexpr std::size_t APP_CACHE_LIMIT = 10485760;
constexpr std::size_t MIB = 1024 * 1024;

// `first` numbers the sessions, so that reports with other numbers store new ones.
std::string ReportOf(const std::string& player, int count, std::size_t saveBytes = 8, int first = 0) {
    ReportSessionsData report;
    for (int i = 0; i < count; ++i) {
        GameSessionData session;
        session.player_id = player;
        session.game_id = 1;
        // The letter s needs no escaping in JSON, so each extra byte here makes the text exactly
        // one byte longer. The size test relies on that.
        session.game_data = std::string(saveBytes, 's');
        session.date_start = "2023-11-01 10:00:00";
        // Starting at 10 keeps the minute at two digits: i = 49 gives 59 and i = 50 gives 10
        // again.
        session.date_end = std::string("2023-11-01 10:").append(std::to_string(10 + i % 50)).append(":00");
        // Times repeat after 50 sessions, so this number is what keeps the sessions of a report,
        // and those of different reports, distinct.
        session.user_agent = std::string("A").append(std::to_string(first + i));
        report.game_sessions.push_back(std::move(session));
    }
    return Platform::Json::Write(report);
}

class ReportLoadTest : public testing::Test {
protected:
    Testing::HttpReply Report(Testing::HttpsClient& client, const std::string& text) {
        return client.Post("/game/reportsessions", {{"game_sessions", text}});
    }
    std::int64_t Stored() const { return service.QueryNumber("SELECT count(*) FROM game_sessions;"); }
    // Waits (a bounded while) until the bytes the service holds satisfy `wanted`.
    bool HeldBecomes(const std::function<bool(std::size_t)>& wanted) {
        // At most 6000 rounds of 10 ms, about a minute. The condition is checked once more at the
        // end, so a timeout returns false and does not hang the test.
        for (int i = 0; i < 6000 && !wanted(service.Service().bytesHeld()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return wanted(service.Service().bytesHeld());
    }

    ServiceHarness service{[](Service::ServiceOptions& o) { o.bodyBudgetMib = 24; }};
    std::unique_ptr<Testing::HttpsClient> client = service.Client();
    // Needs the client above it, so the order of these members matters.
    std::string demo = Testing::PlayerId(*client, "demo", "demo-pim-2024");
};

TEST_F(ReportLoadTest, ReadersDoNotWaitForAReportBeingWritten) {
    // Another writer holds the database (on PostgreSQL: the sessions' table), so the
    // report's write has to wait for it.
    const auto other = service.OpenDatabase();
    // Both statements stop other writers but let plain reads through: EXCLUSIVE MODE does so on
    // PostgreSQL, and BEGIN IMMEDIATE takes SQLite's single write lock. The transaction stays open
    // until the COMMIT further down.
    other->ExecuteScript(service.OnPostgres()
                             ? "BEGIN; LOCK TABLE game_sessions IN EXCLUSIVE MODE;"
                             : "BEGIN IMMEDIATE; INSERT INTO seed_state (name, loaded_at) VALUES ('held', 0);");
    const auto reporter = service.Client();
    std::promise<void> uploaded;
    // Signals when the report has been sent. The pause after it gives the service time to reach
    // the blocked write; without both, the reads could finish before there is anything to wait
    // for.
    reporter->OnUploaded([&] { uploaded.set_value(); });
    auto report = std::async(std::launch::async, [&] { return Report(*reporter, ReportOf(demo, 2000)); });
    uploaded.get_future().wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // Both reads run while the lock is still held. If they had to wait for the report, they could
    // not finish, since the COMMIT comes after them.
    const auto trophies = client->Post("/game/trophies", {{"game_id", "1"}, {"player_id", demo}});
    const auto save = client->Post("/game/loadgame", {{"player_id", demo}, {"game_id", "1"}});
    other->ExecuteScript("COMMIT;");
    const auto reported = report.get();
    EXPECT_EQ(Testing::ReadReply<TrophiesData>(trophies).trophies, 3);
    EXPECT_EQ(Testing::ReadReply<GameData>(save).s, 1102);
    // The finish times confirm the order: both reads were answered before the report was.
    EXPECT_LT(trophies.finished, reported.finished);
    EXPECT_LT(save.finished, reported.finished);
    EXPECT_EQ(Testing::ReadReply<ReportSessionsResultData>(reported).s, 1000);
    EXPECT_EQ(Stored(), 2000);
}

TEST_F(ReportLoadTest, ABigReportIsStoredWholeWhileLoginsGoOn) {
    const std::string big = ReportOf(demo, 25000);
    // The text is ASCII, so in UTF-16 it takes two bytes for each character. This makes sure the
    // report is one the app could really send.
    ASSERT_LT(big.size() * 2, APP_CACHE_LIMIT);
    auto report = std::async(std::launch::async, [&] { return Report(*service.Client(), big); });
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Testing::ReadReply<UserLoginData>(
                      client->Post("/user/session", {{"us", "demo2"}, {"ps", "demo2-pim-2024"}}))
                      .s,
                  200);
    }
    // Compares the whole result, so a report stored in part would show up here as well as in the
    // count below.
    EXPECT_EQ(Testing::ReadReply<ReportSessionsResultData>(report.get()),
              (ReportSessionsResultData{1000, "MSG_1000", 25000, 0, 100}));
    EXPECT_EQ(Stored(), 25000);
}

TEST_F(ReportLoadTest, AReportIsTakenUpToWhatTheAppCanSendAndNoMore) {
    const std::string empty = ReportOf(demo, 1, 0);
    // Half the limit in bytes is 5242880 characters. Taking off a session with an empty save
    // leaves the length the save may have, and the assertion below proves that the text then meets
    // the limit exactly.
    const std::size_t room = APP_CACHE_LIMIT / 2 - empty.size();
    const std::string largest = ReportOf(demo, 1, room);
    ASSERT_EQ(largest.size() * 2, APP_CACHE_LIMIT);
    EXPECT_EQ(Testing::ReadReply<ReportSessionsResultData>(Report(*client, largest)).s, 1000);

    // One character more is refused with 413, and the count stays at the one session stored
    // before.
    const auto tooLarge = Report(*client, ReportOf(demo, 1, room + 1));
    EXPECT_EQ(tooLarge.status, 413);
    EXPECT_EQ(tooLarge.body, "");
    EXPECT_EQ(Stored(), 1);
}

TEST_F(ReportLoadTest, BodiesBeyondTheMemoryBudgetAreRefusedUntilItFrees) {
    // The text is a little over 3 MiB, so reading it takes a little over 9 MiB. With 15 of the 24
    // MiB held, that no longer fits, while on its own it does.
    const std::string text = ReportOf(demo, 1, 3 * 1024 * 1024);
    const std::string header =
        "POST /wsmobile/v1/game/reportsessions HTTP/1.1\r\nHost: localhost\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nX-pimpimpim-app-token: " +
        std::string(ServiceHarness::TOKEN) + "\r\nContent-Length: " + std::to_string(5 * 1024 * 1024) +
        "\r\n\r\ngame_sessions=";
    {
        // Lives to the end of this block, and closing it is what frees the memory. The header
        // announces 5 MiB but about 4 are sent, so the service keeps waiting for the rest and goes
        // on holding the budget.
        Testing::TlsConnection holding(service.Service().port(), service.CaFile(), {});
        ASSERT_EQ(holding.handshakeError(), "");
        // A report holds three times its text while read: 15 of the 24 MiB.
        ASSERT_TRUE(holding.Write(header + std::string(4 * 1024 * 1024, 'a')));
        // The bytes are counted as the service reads the request, so the second report must wait
        // for this or it might still be accepted.
        ASSERT_TRUE(HeldBecomes([](std::size_t held) { return held >= 15 * MIB; }));
        // Refused with 503, or cut off while it is still sent (the service reads no refused
        // megabytes): either way the app keeps its sessions for a later try.
        const auto refused = Report(*client, text);
        EXPECT_TRUE(refused.status == 503 || (refused.status == 0 && !refused.transportError.empty()))
            << refused.status << " " << refused.transportError;
        EXPECT_EQ(refused.body, "");
        EXPECT_EQ(Stored(), 0);
    }
    // The service notices the closed connection some time later. Sending at once could still meet
    // the old reservation and be refused.
    ASSERT_TRUE(HeldBecomes([](std::size_t held) { return held == 0; }));
    EXPECT_EQ(Testing::ReadReply<ReportSessionsResultData>(Report(*client, text)).s, 1000);
}

// Checkpoints that wait for no one never empty a log that writers keep adding to.
TEST(ReportLogTest, TheWriteAheadLogStaysBoundedUnderSteadyReports) {
    constexpr int CLIENTS = 64;
    constexpr int REPORTS_PER_CLIENT = 20;
    constexpr int SESSIONS_PER_REPORT = 5;
    constexpr std::uintmax_t LIMIT = 1024 * 1024;
    ServiceHarness service([](Service::ServiceOptions& o) {
        o.walLimitMib = LIMIT / (1024 * 1024);
        o.threads = CLIENTS;
        // One more than the load clients, because another client fetches the player id first.
        o.connectionsPerAddress = CLIENTS + 1;
    });
    const std::string demo = Testing::PlayerId(*service.Client(), "demo", "demo-pim-2024");
    const auto wal = service.DataDir() / "pimapp-service.db-wal";

    std::atomic<std::uintmax_t> largest{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            const auto client = service.Client();
            for (int r = 0; r < REPORTS_PER_CLIENT; ++r) {
                // Gives each report its own range of numbers, so every session is new: client 2 in
                // its report 3 starts at (2 * 20 + 3) * 5 = 215 and uses 215 to 219.
                const int first = (c * REPORTS_PER_CLIENT + r) * SESSIONS_PER_REPORT;
                const auto reply = client->Post("/game/reportsessions",
                                                {{"game_sessions", ReportOf(demo, SESSIONS_PER_REPORT, 8, first)}});
                EXPECT_EQ(Testing::ReadReply<ReportSessionsResultData>(reply).processed, SESSIONS_PER_REPORT);
                std::error_code missing;
                const std::uintmax_t size = std::filesystem::file_size(wal, missing);
                // The log may not exist at this moment, or at all on another database; then there
                // is no size to record.
                if (missing) continue;
                std::uintmax_t seen = largest.load();
                // Keeps the maximum over all threads without a lock. A failed exchange loads the
                // current value into seen, and the loop ends once that is at least as large as
                // size, so the body has nothing to do.
                while (size > seen && !largest.compare_exchange_weak(seen, size)) {
                }
            }
        });
    }
    for (auto& client : clients) client.join();

    const std::int64_t sessions = service.QueryNumber("SELECT count(*) FROM game_sessions;");
    // 64 * 20 * 5 = 6400 sessions. The log must not be kept small at the cost of lost reports.
    EXPECT_EQ(sessions, CLIENTS * REPORTS_PER_CLIENT * SESSIONS_PER_REPORT);
    // The limit and one group commit: the clients' reports at once, each session of them
    // on at most three pages of its own (the table, the digest index, the saves' index).
    constexpr std::uintmax_t PAGE_IN_LOG = 4096 + 24;
    // A page in the log is 4096 bytes plus a 24-byte frame header. That allows 1048576 + 64 * 5 *
    // 3 * 4120 = 5003776 bytes, and the bound does not grow with the number of reports sent.
    EXPECT_LE(largest.load(), LIMIT + CLIENTS * SESSIONS_PER_REPORT * 3 * PAGE_IN_LOG);
}

}  // namespace
