#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "harness/ServiceProcess.h"
#include "platform/storage/AtomicFileWriter.h"
#include "records/SessionRecords.h"
#include "service/db/postgres/PostgresConnection.h"
#include "support/service/PostgresServer.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace Kelvo::Framework::Web;
using Testing::ServiceHarness;
using Testing::ServiceProcess;

class ServiceProcessTest : public testing::TestWithParam<int> {
protected:
    // In the suite's PostgreSQL run the settings file names a fresh database there.
    void SetUp() override {
        if (Testing::PostgresServer::Chosen()) database = Testing::PostgresServer::Shared().CreateDatabase();
        const std::string store = database.empty() ? "" : R"(, "database": ")" + database + "\"";
        ASSERT_TRUE(Platform::AtomicFileWriter().Write(
            config, std::string(R"({"token": ")") + ServiceHarness::TOKEN + "\"" + store + "}", 0600));
    }
    void TearDown() override {
        if (!database.empty()) Testing::PostgresServer::Shared().DropDatabase(database);
    }
    std::vector<std::string> Arguments() const {
        return {"--port",         "0",
                "--probe-port",   "0",
                "--data-dir",     (dir.path() / "data").string(),
                "--config",       config.string(),
                "--hash-ops",     "1",
                "--hash-mem-kib", "8"};
    }
    // The API address from the start-up line.
    static std::string ApiUrl(const std::string& line) {
        const auto start = line.find("https://");
        return line.substr(start, line.find(',', start) - start);
    }
    std::string CaFile() const { return (dir.path() / "data" / "tls" / "ca.pem").string(); }

    Testing::TempDir dir;
    std::filesystem::path config = dir.path() / "service.json";
    std::string database;
};

TEST_P(ServiceProcessTest, StopsCleanlyOnTheSignalKeepingWhatItAccepted) {
    const int signal = GetParam();
    std::string api;
    std::string demo;
    {
        ServiceProcess process(Arguments());
        api = ApiUrl(process.ReadUntil("pimapp-service: listening on "));
        ASSERT_FALSE(api.empty()) << process.ReadToEnd();
        Testing::HttpsClient client(api, CaFile(), ServiceHarness::TOKEN);
        demo = Testing::PlayerId(client, "demo", "demo-pim-2024");
        const auto accepted = Testing::ReadReply<ReportSessionsResultData>(client.Post(
            "/game/reportsessions",
            {{"game_sessions", R"({"game_sessions":[{"player_id":")" + demo +
                                   R"(","game_id":1,"game_data":"level 7",)"
                                   R"("date_start":"2024-01-01 10:00:00","date_end":"2024-01-01 10:30:00"}]})"}}));
        ASSERT_EQ(accepted.s, 1000);

        process.Signal(signal);
        EXPECT_EQ(process.Wait(), 0);
        const std::string output = process.ReadToEnd();
        EXPECT_NE(
            output.find(std::string("[info] pimapp-service: stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM")),
            std::string::npos)
            << output;
        EXPECT_NE(output.find("[info] pimapp-service: stopped"), std::string::npos) << output;
    }

    ServiceProcess again(Arguments());
    api = ApiUrl(again.ReadUntil("pimapp-service: listening on "));
    Testing::HttpsClient client(api, CaFile(), ServiceHarness::TOKEN);
    const auto save =
        Testing::ReadReply<GameData>(client.Post("/game/loadgame", {{"player_id", demo}, {"game_id", "1"}}));
    EXPECT_EQ(save.game_data, "level 7");
    EXPECT_EQ(save.date_end, "2024-01-01 10:30:00");
    if (!database.empty()) {
        Service::PostgresConnection store(database);
        auto stored = store.Prepare("SELECT count(*) FROM game_sessions;");
        ASSERT_TRUE(stored.Step());
        EXPECT_EQ(stored.Integer(0), 1);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / "pimapp-service.db"));
    }
}

// The function gives the tests readable names ending in the signal in place of an index.
INSTANTIATE_TEST_SUITE_P(Signals, ServiceProcessTest, testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

TEST(ServiceProcessCommandTest, HelpListsTheFlagsAndExitsZero) {
    ServiceProcess process({"--help"});
    const std::string output = process.ReadToEnd();
    EXPECT_EQ(process.Wait(), 0);
    EXPECT_TRUE(output.starts_with("Usage: pimapp-service [OPTION...]\n")) << output;
    EXPECT_NE(output.find("  --data-dir DIR "), std::string::npos);
}

TEST(ServiceProcessCommandTest, AnUnknownFlagExitsTwo) {
    ServiceProcess process({"--verbose"});
    // The message is compared as the entire output, so nothing else may be printed before the
    // exit. Code 2 stands for a bad command line, whereas an unusable settings file gives 1.
    EXPECT_EQ(process.ReadToEnd(), "pimapp-service: unknown option --verbose (see --help)\n");
    EXPECT_EQ(process.Wait(), 2);
}

TEST(ServiceProcessCommandTest, ASettingsFileWithoutAUsableTokenStopsTheStart) {
    Testing::TempDir dir;
    ASSERT_TRUE(Platform::AtomicFileWriter().Write(dir.path() / "service.json", R"({"token": "short"})", 0600));
    ServiceProcess process({"--port", "0", "--probe-port", "0", "--data-dir", (dir.path() / "data").string(),
                            "--config", (dir.path() / "service.json").string()});
    // Compares only the end of the output, from the "Z" on, so what comes before it may vary from
    // run to run. It also shows that nothing is printed after the error.
    EXPECT_TRUE(process.ReadToEnd().ends_with("Z [error] pimapp-service: settings file " +
                                              (dir.path() / "service.json").string() +
                                              ": \"token\" must be 40 lowercase hex digits\n"));
    EXPECT_EQ(process.Wait(), 1);
}

}  // namespace
