#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "harness/TlsConnection.h"
#include "records/SessionRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Kelvo::Framework::Web;
using Testing::ServiceHarness;

// The largest save the app can send: characters of three bytes in UTF-8.
std::string LargestSaveReport(const std::string& player) {
    ReportSessionsData report;
    GameSessionData session;
    session.player_id = player;
    session.game_id = 1;
    session.date_start = "2023-11-01 10:00:00";
    session.date_end = "2023-11-01 10:30:00";
    session.game_data = "";
    report.game_sessions.push_back(session);
    std::string save;
    for (std::size_t i = Platform::Json::Write(report).size(); i < 10485760 / 2; ++i) save += "\xE2\x82\xAC";
    report.game_sessions[0].game_data = save;
    return Platform::Json::Write(report);
}

// Readers that never read a reply of the largest save hold it in the service; from one
// reader to the next, that must stay within the budget (64 MiB here).
TEST(ReplyBudgetTest, RepliesNotReadAreHeldAgainstTheBudget) {
    ServiceHarness service([](Service::ServiceOptions& o) { o.bodyBudgetMib = 64; });
    const auto client = service.Client();
    const std::string demo = Testing::PlayerId(*client, "demo", "demo-pim-2024");
    ASSERT_EQ(client->Post("/game/reportsessions", {{"game_sessions", LargestSaveReport(demo)}}).status, 200);

    const std::string body = "player_id=" + demo + "&game_id=1";
    const std::string request =
        std::string("POST /wsmobile/v1/game/loadgame HTTP/1.1\r\nHost: localhost\r\n") +
        "X-pimpimpim-app-token: " + ServiceHarness::TOKEN +
        "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\n\r\n" + body;
    std::vector<std::unique_ptr<Testing::TlsConnection>> readers;
    int refused = 0;
    for (int r = 0; r < 6; ++r) {
        readers.push_back(std::make_unique<Testing::TlsConnection>(service.Service().port(), service.CaFile(),
                                                                   Testing::TlsConnection::Offer{},
                                                                   "127.0.3." + std::to_string(r + 2)));
        ASSERT_TRUE(readers.back()->Write(request));
        // Only the status line: the rest stays with the service.
        const std::string status = readers.back()->ReadSome(12, 30'000);
        ASSERT_EQ(status.rfind("HTTP/1.1 ", 0), 0u) << status;
        if (status == "HTTP/1.1 503") ++refused;
    }
    EXPECT_GE(refused, 2);
    // Once their connections are gone, the replies leave their room to others (the
    // service notices the hang-ups in its own time).
    readers.clear();
    Testing::HttpReply save;
    for (int attempt = 0; attempt < 200 && save.status != 200; ++attempt) {
        save = client->Post("/game/loadgame", {{"player_id", demo}, {"game_id", "1"}});
        if (save.status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(Testing::ReadReply<GameData>(save).s, 1100);
}

}  // namespace
