/*
 * Runs two service instances on one store and checks that accounts, lockout counts and reports
 * hold across both. The fixture builds the first instance, then the second from the first one's
 * directory and database. AllAtOnce spreads simultaneous requests over the two, and the tests
 * count result codes, computed hashes and stored rows afterwards.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/PlayerRecords.h"
#include "records/SessionRecords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace {

using namespace Kelvo::Framework::Web;
using Testing::ServiceHarness;

// Two services sharing nothing but the store (and the data folder's keys, which every
// instance of one service is given).
class InstancesTest : public testing::Test {
protected:
    // The costlier hash makes requests overlap. The largest run, 60 requests, gives each instance
    // 30 connections, within the 32 threads and the limit of 100 per address.
    static ServiceHarness::Adjust Busy() {
        return [](Service::ServiceOptions& o) {
            o.hashMemKib = 4096;
            o.threads = 32;
            o.connectionsPerAddress = 100;
        };
    }
    // The returned function keeps a reference to `other`, which must still exist when it runs.
    // Busy goes first, so both instances carry the same load settings.
    ServiceHarness::Adjust SharingWith(const ServiceHarness& other) {
        return [&other](Service::ServiceOptions& o) {
            Busy()(o);
            o.dataDir = other.DataDir();
            o.database = other.Options().database;
        };
    }
    const ServiceHarness& Through(int i) const { return i % 2 == 0 ? first : second; }

    // `count` requests at once, spread over both, each on a connection of its own.
    template <class Request>
    void AllAtOnce(int count, Request request) {
        // A first request on each client gets connecting out of the way, so handshakes do not
        // spread out the requests being raced.
        std::vector<std::unique_ptr<Testing::HttpsClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(Through(i).Client());
            ASSERT_EQ(clients.back()->Get("/catalog/question").status, 200);
        }
        // The latch must expect exactly as many arrivals as there are threads, or they would wait
        // for ever.
        std::latch start(count);
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i) {
            // The loop changes i while threads start, so each takes a copy. The references hold
            // because the threads are joined before this method returns.
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                request(*clients[static_cast<std::size_t>(i)], i);
            });
        }
        for (auto& thread : threads) thread.join();
    }

    // Members are constructed in the order they are declared, and the second reads its settings
    // from the first, so this order must stay.
    ServiceHarness first{Busy()};
    ServiceHarness second{SharingWith(first)};
};

int Login(Testing::HttpsClient& client, const std::string& name, const std::string& password) {
    return Testing::ReadReply<UserLoginData>(client.Post("/user/session", {{"us", name}, {"ps", password}})).s;
}

TEST_F(InstancesTest, AnAccountRegisteredThroughOneLogsInThroughTheOther) {
    ASSERT_EQ(first.Client()->Post("/user/register", Testing::RegistrationForm("Nico", "pass-1234", "1", "Ana")).status,
              200);
    // The name was registered as Nico, so this also shows that case does not matter.
    EXPECT_EQ(Login(*second.Client(), "nico", "pass-1234"), 200);
}

TEST_F(InstancesTest, ParallelGuessesThroughBothEvaluateNoMoreThanTheAllowedNumber) {
    // Each instance counts its own hashes, so the limit applies to the sum.
    const auto hashesBefore = first.Service().hashesComputed() + second.Service().hashesComputed();
    std::atomic<int> evaluatedWrong{0};
    AllAtOnce(60, [&](Testing::HttpsClient& client, int i) {
        if (Login(client, "demo", "guess-" + std::to_string(i)) == 203) ++evaluatedWrong;
    });
    // Of 60 wrong guesses at most 4 may be answered 203, while 5 may be hashed: one hashed guess
    // may get another code.
    EXPECT_LE(evaluatedWrong.load(), 4);
    EXPECT_LE(first.Service().hashesComputed() + second.Service().hashesComputed() - hashesBefore, 5u);
    EXPECT_EQ(Login(*first.Client(), "demo", "demo-pim-2024"), 201);
    EXPECT_EQ(Login(*second.Client(), "demo", "demo-pim-2024"), 201);
}

TEST_F(InstancesTest, ANameRegisteredThroughBothAtOnceMakesOneAccount) {
    std::atomic<int> registered{0};
    AllAtOnce(16, [&](Testing::HttpsClient& client, int i) {
        // Odd numbers go to the second instance, so it gets "Lola" and the first gets "LOLA". Both
        // spellings share the key lola.
        const auto reply = Testing::ReadReply<UserRegistrationData>(
            client.Post("/user/register", Testing::RegistrationForm(i % 2 ? "Lola" : "LOLA", "pass-1234", "1", "Ana")));
        if (reply.s == 300) ++registered;
        EXPECT_TRUE(reply.s == 300 || reply.s == 301) << reply.s;
    });
    EXPECT_EQ(registered.load(), 1);
    EXPECT_EQ(first.QueryNumber("SELECT count(*) FROM players WHERE username_key = 'lola';"), 1);
}

TEST_F(InstancesTest, AReportSentThroughBothAtOnceIsStoredOnce) {
    const std::string demo = Testing::PlayerId(*first.Client(), "demo", "demo-pim-2024");
    const auto storedBefore = first.QueryNumber("SELECT count(*) FROM game_sessions;");
    const auto trophiesBefore =
        first.QueryNumber("SELECT count FROM trophies WHERE game_id = 1 AND player_id = " + demo);
    ReportSessionsData report;
    for (int i = 0; i < 20; ++i) {
        GameSessionData session;
        session.player_id = demo;
        session.game_id = 1;
        // The seconds run from 10 to 29, which gives the 20 sessions different start times.
        session.date_start = "2024-01-01 10:00:" + std::to_string(10 + i);
        session.date_end = "2024-01-01 10:05:00";
        session.user_agent = "Android OS 13 / API-33";
        report.game_sessions.push_back(session);
    }
    const std::string text = Platform::Json::Write(report);
    std::atomic<int> accepted{0};
    AllAtOnce(8, [&](Testing::HttpsClient& client, int) {
        if (Testing::ReadReply<ReportSessionsResultData>(client.Post("/game/reportsessions", {{"game_sessions", text}}))
                .s == 1000) {
            ++accepted;
        }
    });
    // A repeated report is still accepted. Eight copies carry 160 sessions, yet the rows and the
    // trophies grow by 20.
    EXPECT_EQ(accepted.load(), 8);
    EXPECT_EQ(first.QueryNumber("SELECT count(*) FROM game_sessions;") - storedBefore, 20);
    EXPECT_EQ(
        first.QueryNumber("SELECT count FROM trophies WHERE game_id = 1 AND player_id = " + demo) - trophiesBefore, 20);
}

}  // namespace
