/*
 * Kills one of two service processes in the middle of a burst of reports and checks that no report
 * answered with success is missing from the database. SetUp writes the configuration that both
 * processes read, and Start launches a process and records its address in urls, so the order of
 * the Start calls decides which index belongs to which process. Reporter threads note which
 * reports were acknowledged, and the test compares these with the stored rows once the threads
 * have ended.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "harness/ServiceProcess.h"
#include "platform/storage/AtomicFileWriter.h"
#include "records/SessionRecords.h"
#include "service/db/postgres/PostgresConnection.h"
#include "support/TempDir.h"
#include "support/service/PostgresServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace Kelvo::Framework::Web;
using Testing::ServiceHarness;
using Testing::ServiceProcess;

// Two service processes on one PostgreSQL database and one data folder, as a cluster runs.
class InstanceKillTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Platform::AtomicFileWriter().Write(
            config, std::string(R"({"token": ")") + ServiceHarness::TOKEN + R"(", "database": ")" + database + "\"}",
            0600));
    }
    std::unique_ptr<ServiceProcess> Start() {
        // Port 0 lets the system choose a free port, so two instances can run side by side. The
        // real address is known only from the line the process prints.
        auto process = std::make_unique<ServiceProcess>(std::vector<std::string>{
            "--port", "0", "--probe-port", "0", "--data-dir", (dir.path() / "data").string(), "--config",
            config.string(), "--hash-ops", "1", "--hash-mem-kib", "8", "--threads", "16"});
        const std::string line = process->ReadUntil("pimapp-service: listening on ");
        const auto start = line.find("https://");
        urls.push_back(line.substr(start, line.find(',', start) - start));
        return process;
    }
    std::string CaFile() const { return (dir.path() / "data" / "tls" / "ca.pem").string(); }

    // database is created on server and config lies inside dir, so each must be declared after
    // what it uses.
    std::unique_ptr<Testing::PostgresServer> server = Testing::PostgresServer::StartOwn(100);
    std::string database = server->CreateDatabase();
    Testing::TempDir dir;
    std::filesystem::path config = dir.path() / "service.json";
    std::vector<std::string> urls;
};

TEST_F(InstanceKillTest, AnInstanceKilledInABurstLosesNoAcknowledgedReportAndTheOtherGoesOn) {
    auto killed = Start();
    auto survivor = Start();
    ASSERT_EQ(urls.size(), 2u);
    const std::string demo = [&] {
        Testing::HttpsClient client(urls[1], CaFile(), ServiceHarness::TOKEN);
        return Testing::PlayerId(client, "demo", "demo-pim-2024");
    }();

    constexpr int REPORTERS = 8;
    constexpr int REPORTS = 12;
    std::mutex mutex;
    std::set<std::string> acknowledged;
    int survivorRefused = 0;
    std::atomic<int> answered{0};
    std::vector<std::thread> reporters;
    for (int r = 0; r < REPORTERS; ++r) {
        reporters.emplace_back([&, r] {
            // Even reporters go to the instance that is killed, odd ones to the other.
            Testing::HttpsClient client(urls[static_cast<std::size_t>(r % 2)], CaFile(), ServiceHarness::TOKEN);
            for (int n = 0; n < REPORTS; ++n) {
                // The start time identifies a report: reporter 3 with n = 5 sends 2024-01-04
                // 10:15:00, and no other pair gives the same text.
                const std::string start = "2024-01-0" + std::to_string(1 + r) + " 10:" + std::to_string(10 + n) + ":00";
                const std::string text = R"({"game_sessions":[{"player_id":")" + demo +
                                         R"(","game_id":1,"date_start":")" + start +
                                         R"(","date_end":"2024-01-09 10:00:00"}]})";
                const auto reply = client.Post("/game/reportsessions", {{"game_sessions", text}});
                const bool stored =
                    reply.status == 200 && Testing::ReadReply<ReportSessionsResultData>(reply).s == 1000;
                // Guards the set and the refusal count; answered is atomic because the main thread
                // polls it without the lock.
                std::lock_guard lock(mutex);
                if (stored) acknowledged.insert(start);
                if (!stored && r % 2 == 1) ++survivorRefused;
                // Failed requests count too, so the wait below ends even if the instances refuse
                // reports. It needs 16 of the 96.
                ++answered;
            }
        });
    }
    // Killed once the burst is under way, whatever has been answered by then.
    while (answered.load() < REPORTERS * 2) std::this_thread::yield();
    // SIGKILL cannot be caught, so the process gets no chance to finish or save anything.
    killed->Signal(SIGKILL);
    (void)killed->Wait();
    for (auto& reporter : reporters) reporter.join();

    EXPECT_EQ(survivorRefused, 0);
    Service::PostgresConnection store(database);
    auto stored = store.Prepare("SELECT date_start FROM game_sessions;");
    std::set<std::string> kept;
    while (stored.Step()) kept.insert(stored.Text(0));
    // Checked in one direction only: a report may have been stored although its reply was lost
    // with the process.
    for (const std::string& start : acknowledged) EXPECT_TRUE(kept.count(start)) << start;
    // The survivor's four reporters alone account for 4 * 12 = 48.
    EXPECT_GE(acknowledged.size(), static_cast<std::size_t>(REPORTERS / 2 * REPORTS));
}

}  // namespace
