/*
 * Takes the PostgreSQL server away from a running service, or uses up its connections, and checks
 * that requests fail with an error in the meantime and work again afterwards without a restart of
 * the service. The tests share a pattern: make the service work once, cause the fault, expect
 * failures, undo the fault, and expect success from the same service object. Report and AllAtOnce
 * reduce the replies to codes that are easy to compare, and On points a service at a database of
 * the test's server. Row counts at the end show that a report answered with an error left nothing
 * behind.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/CatalogRecords.h"
#include "records/PlayerRecords.h"
#include "records/SessionRecords.h"
#include "service/db/DatabaseError.h"
#include "service/db/postgres/PostgresConnection.h"
#include "service/db/postgres/PostgresDatabase.h"
#include "support/service/PostgresServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

namespace {

using namespace Kelvo::Framework::Web;
using Testing::PostgresServer;
using Testing::ServiceHarness;

// A PostgreSQL server of the test's own that it can stop, or whose connections it fills.
class StoreFaultTest : public testing::Test {
protected:
    // Answers the HTTP status if it is not 200, and otherwise the code inside the reply, so "500"
    // means the request failed and "1000" that the report was accepted. Adding 10 keeps the
    // seconds at two digits, so second = 2 gives 10:00:12; values up to 49 stay valid. A different
    // second makes a different session.
    std::string Report(Testing::HttpsClient& client, const std::string& player, int second) {
        ReportSessionsData report;
        GameSessionData session;
        session.player_id = player;
        session.game_id = 1;
        session.date_start = "2024-01-01 10:00:" + std::to_string(10 + second);
        session.date_end = "2024-01-01 10:05:00";
        session.user_agent = "Android OS 13 / API-33";
        report.game_sessions.push_back(session);
        const auto reply = client.Post("/game/reportsessions", {{"game_sessions", Platform::Json::Write(report)}});
        if (reply.status != 200) return std::to_string(reply.status);
        return std::to_string(Testing::ReadReply<ReportSessionsResultData>(reply).s);
    }
    static ServiceHarness::Adjust On(const std::string& database, int connections) {
        // Captures by value, since the function is called after On has returned and its arguments
        // are gone.
        return [database, connections](Service::ServiceOptions& o) {
            o.database = database;
            o.databaseConnections = connections;
            o.threads = 32;
            // Leaves room for the 40 clients that one test opens at once.
            o.connectionsPerAddress = 100;
        };
    }
    // `count` catalogue requests at once, each on a connection of its own; their statuses.
    static std::vector<int> AllAtOnce(const ServiceHarness& service, int count) {
        std::vector<std::unique_ptr<Testing::HttpsClient>> clients;
        for (int i = 0; i < count; ++i) clients.push_back(service.Client());
        // Sized before the threads start, so each thread writes to its own element and no lock is
        // needed.
        std::vector<int> statuses(static_cast<std::size_t>(count));
        // The latch opens when count threads have arrived, so its number must match the threads
        // started below, or they would wait for ever.
        std::latch start(count);
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                statuses[static_cast<std::size_t>(i)] =
                    clients[static_cast<std::size_t>(i)]->Get("/catalog/question").status;
            });
        }
        // The threads hold references to local variables, so they must end before this function
        // returns.
        for (auto& thread : threads) thread.join();
        return statuses;
    }

    std::unique_ptr<PostgresServer> server = PostgresServer::StartOwn(12);
};

TEST_F(StoreFaultTest, WhileTheServerIsAwayRequestsFailAndTheServiceComesBackWithIt) {
    ServiceHarness service(On(server->CreateDatabase(), 4));
    const auto client = service.Client();
    // The id is fetched while the server is still up, because the reports sent during the outage
    // need it.
    const std::string demo = Testing::PlayerId(*client, "demo", "demo-pim-2024");
    ASSERT_EQ(Report(*client, demo, 0), "1000");

    server->Halt();
    // Not one says "stored" or lets a password be tried.
    EXPECT_EQ(Report(*client, demo, 1), "500");
    EXPECT_EQ(client->Post("/user/session", {{"us", "demo"}, {"ps", "demo-pim-2024"}}).status, 500);
    EXPECT_EQ(client->Get("/catalog/question").status, 500);

    server->Resume();
    EXPECT_EQ(client->Get("/catalog/question").status, 200);
    EXPECT_EQ(Report(*client, demo, 2), "1000");
    EXPECT_EQ(
        Testing::ReadReply<UserLoginData>(client->Post("/user/session", {{"us", "demo"}, {"ps", "demo-pim-2024"}})).s,
        200);
    // Seconds 0 and 2 were stored. A third row would mean that the report answered with 500 had
    // been written after all.
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM game_sessions;"), 2);
}

// Writes straight to the store, with no read before them to fail first.
TEST_F(StoreFaultTest, WritesWhileTheServerIsAwayFailOneAfterAnotherAndSucceedOnceItIsBack) {
    Service::PostgresDatabase store(server->CreateDatabase(), 2);
    const auto write = [&] { store.Write([](Service::Connection& db) { db.ExecuteScript("SELECT 1;"); }); };
    // A first write proves that the store works, so the failures below come from the halted
    // server.
    write();
    server->Halt();
    // Repeated, because a failed write must not leave the store in a state where the next one
    // seems to succeed.
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_THROW(write(), Service::DatabaseError) << attempt;
    server->Resume();
    EXPECT_NO_THROW(write());
}

TEST_F(StoreFaultTest, AServerRestartedMeanwhileIsNotSeenByTheNextRequests) {
    ServiceHarness service(On(server->CreateDatabase(), 4));
    const auto client = service.Client();
    const std::string demo = Testing::PlayerId(*client, "demo", "demo-pim-2024");
    server->Halt();
    server->Resume();
    // No request was made while the server was down, so this is the first to meet the restart, and
    // it must succeed at once instead of failing and leaving recovery to the next one.
    EXPECT_EQ(client->Get("/catalog/question").status, 200);
    EXPECT_EQ(Report(*client, demo, 1), "1000");
}

TEST_F(StoreFaultTest, RequestsBeyondTheInstancesConnectionsWaitForOne) {
    const std::string database = server->CreateDatabase();
    ServiceHarness service(On(database, 2));
    // 40 requests compete for a few connections; a status other than 200 would mean that one was
    // turned away instead of waiting its turn.
    for (const int status : AllAtOnce(service, 40)) EXPECT_EQ(status, 200);
    // Its writer and two readers, however many requests came at once.
    Service::PostgresConnection admin(server->admin());
    auto open = admin.Prepare("SELECT count(*) FROM pg_stat_activity WHERE datname = ?1;");
    // Takes the database name from the end of the connection string: one ending in dbname=abc
    // gives abc. This works only while the name comes last.
    open.Bind(1, database.substr(database.rfind('=') + 1));
    ASSERT_TRUE(open.Step());
    EXPECT_LE(open.Integer(0), 3);
}

TEST_F(StoreFaultTest, WhenTheServerTakesNoMoreConnectionsRequestsFailCleanlyUntilItDoes) {
    const std::string database = server->CreateDatabase();
    ServiceHarness service(On(database, 4));
    const auto client = service.Client();
    const std::string demo = Testing::PlayerId(*client, "demo", "demo-pim-2024");
    // The test takes every connection the server has left, ends the service's, and
    // takes those too.
    std::vector<std::unique_ptr<Service::PostgresConnection>> held;
    const auto fill = [&] {
        try {
            // Ends when the server refuses a connection and the constructor throws; those opened
            // before stay in held and keep their places occupied.
            for (;;) held.push_back(std::make_unique<Service::PostgresConnection>(server->admin()));
        } catch (const Service::DatabaseError&) {
        }
    };
    // With the free places gone, the only ones that can open up next are those the service holds.
    fill();
    ASSERT_FALSE(held.empty());
    const std::string name = database.substr(database.rfind('=') + 1);
    held.front()
        ->Prepare("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = ?1;")
        .Bind(1, name)
        .Run();
    // A terminated backend frees its place only once it has exited: fill after that, or
    // the service would find a place left.
    const auto remaining = [&] {
        auto count = held.front()->Prepare("SELECT count(*) FROM pg_stat_activity WHERE datname = ?1;");
        count.Bind(1, name);
        // -1 stands for a query without a row, so that it is not mistaken for zero connections
        // left.
        return count.Step() ? count.Integer(0) : -1;
    };
    // Waits up to 3000 * 10 ms, about 30 seconds, and the assertion after it stops the test if
    // backends are still there.
    for (int wait = 0; wait < 3000 && remaining() != 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(remaining(), 0);
    // Takes the places the service has just lost, so that it cannot connect again.
    fill();

    EXPECT_EQ(client->Get("/catalog/question").status, 500);
    EXPECT_EQ(Report(*client, demo, 1), "500");
    EXPECT_EQ(client->Post("/user/session", {{"us", "demo"}, {"ps", "demo-pim-2024"}}).status, 500);

    // Closes the test's connections, which gives the service room to open its own again.
    held.clear();
    EXPECT_EQ(client->Get("/catalog/question").status, 200);
    EXPECT_EQ(Report(*client, demo, 2), "1000");
    // Only the report with second 2 is stored; the one answered with 500 left no row.
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM game_sessions;"), 1);
}

}  // namespace
