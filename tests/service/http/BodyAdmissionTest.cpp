#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "harness/TlsConnection.h"
#include "records/SessionRecords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Kelvo::Framework::Web;
using Testing::ServiceHarness;

std::string ReportOf(const std::string& player, std::size_t saveBytes, int number) {
    ReportSessionsData report;
    GameSessionData session;
    session.player_id = player;
    session.game_id = 1;
    session.game_data = std::string(saveBytes, 's');
    session.date_start = "2023-11-01 10:00:00";
    session.date_end = "2023-11-01 10:30:00";
    session.user_agent = "A" + std::to_string(number);
    report.game_sessions.push_back(std::move(session));
    return Platform::Json::Write(report);
}

std::string ReportHead(std::size_t length) {
    return "POST /wsmobile/v1/game/reportsessions HTTP/1.1\r\nHost: localhost\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nX-pimpimpim-app-token: " +
           std::string(ServiceHarness::TOKEN) + "\r\nContent-Length: " + std::to_string(length) +
           "\r\n\r\ngame_sessions=";
}

// An 8 MiB budget; a report of 1 MiB holds three times its text while read.
class BodyAdmissionTest : public testing::Test {
protected:
    ServiceHarness service{[](Service::ServiceOptions& o) {
        o.bodyBudgetMib = 8;
        o.maxBodyMib = 1;
    }};
    std::string demo = Testing::PlayerId(*service.Client(), "demo", "demo-pim-2024");
};

TEST_F(BodyAdmissionTest, SlowBodiesFromOneAddressLeaveTheOthersTheirShare) {
    std::vector<std::unique_ptr<Testing::TlsConnection>> slow;
    for (int i = 0; i < 24; ++i) {
        slow.push_back(std::make_unique<Testing::TlsConnection>(service.Service().port(), service.CaFile(),
                                                                Testing::TlsConnection::Offer{}, "127.0.0.2"));
        ASSERT_EQ(slow.back()->handshakeError(), "");
        // Refused ones may be closed under the writer; the rest never finish.
        (void)slow.back()->Write(ReportHead(1024 * 1024) + std::string(300 * 1024, 'a'));
    }
    // Ever smaller pieces, so that whatever is left of the budget is taken to the byte.
    for (std::size_t piece = 64 * 1024; piece > 0; piece /= 4) {
        for (auto& connection : slow) (void)connection->Write(std::string(piece, 'a'));
    }
    // Until the slow address holds its whole share (a quarter of the budget), or a while.
    for (int i = 0; i < 3000 && service.Service().bytesHeld() < 2 * 1024 * 1024; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int from = 3; from < 7; ++from) {
        const auto reply = service.ClientFrom("127.0.0." + std::to_string(from))
                               ->Post("/game/reportsessions", {{"game_sessions", ReportOf(demo, 100, from)}});
        EXPECT_EQ(reply.status, 200) << from;
        EXPECT_EQ(Testing::ReadReply<ReportSessionsResultData>(reply).s, 1000) << from;
    }
}

TEST_F(BodyAdmissionTest, ReportsArrivingTogetherAreTakenWholeOrRefusedAtOnce) {
    constexpr int REPORTERS = 32;
    for (int round = 0; round < 3; ++round) {
        std::atomic<int> stored{0};
        std::atomic<int> other{0};
        std::vector<std::thread> reporters;
        for (int r = 0; r < REPORTERS; ++r) {
            reporters.emplace_back([&, r] {
                const auto reply = service.ClientFrom("127.0.1." + std::to_string(r + 2))
                                       ->Post("/game/reportsessions",
                                              {{"game_sessions", ReportOf(demo, 900 * 1024, round * 100 + r)}});
                if (reply.status == 200) {
                    ++stored;
                } else if (reply.status != 503) {
                    ++other;
                }
            });
        }
        for (auto& reporter : reporters) reporter.join();
        EXPECT_GE(stored.load(), 1) << "round " << round;
        EXPECT_EQ(other.load(), 0) << "round " << round;
    }
}

}  // namespace
