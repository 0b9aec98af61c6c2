#include "harness/RawConnection.h"
#include "harness/ServiceHarness.h"
#include "service/ServiceLog.h"
#include "service/http/HttpServer.h"
#include "support/service/ManualClock.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Testing::RawConnection;

// Answers every request "ok" on the server's own thread, taking bodies up to 1 MiB.
class OkHandler final : public Service::HttpHandler {
public:
    [[nodiscard]] Admission Admit(const Service::HttpRequest&) override {
        return {std::nullopt, 1024 * 1024, nullptr, SIZE_MAX, 0};
    }
    [[nodiscard]] Service::Reply Respond(const Service::HttpRequest&, std::optional<Service::FormFields>) override {
        return Service::Reply{200, "ok", "text/plain", {}};
    }
};

// A plain-HTTP server whose connection deadlines run on a clock the test moves; its idle
// time-out is far off, so only the deadlines close what trickles. (Which connection goes
// first is `ConnectionTableTest`'s.)
class ConnectionDeadlineTest : public testing::Test {
protected:
    static constexpr int TOTAL = 20;

    std::unique_ptr<RawConnection> Connect(const std::string& from = "127.0.0.1") {
        return std::make_unique<RawConnection>(port, from);
    }
    // What the server sends until it closes the connection.
    static std::string Reply(RawConnection& connection) {
        std::string received;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(connection.fd(), buffer, sizeof buffer, 0)) > 0;) {
            received.append(buffer, static_cast<std::size_t>(n));
        }
        return received;
    }
    std::string Get(const std::string& from) {
        const auto connection = Connect(from);
        (void)connection->Send("GET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
        return Reply(*connection);
    }

    Testing::ManualClock clock;
    Service::ServiceLog log;
    Platform::Connection quiet = log.AddSink([](Platform::LogLevel, std::string_view) {});
    Service::MemoryBudget budget{8 * 1024 * 1024};
    OkHandler handler;
    Service::ListenSocket socket{"127.0.0.1", 0, "the test"};
    int port = socket.port();
    Service::HttpServer server{socket, std::nullopt, {TOTAL, TOTAL, 3600, 1, 15, 16 * 1024}, handler, budget,
                               log,    clock};
};

TEST_F(ConnectionDeadlineTest, TheNextHeadOnAKeptConnectionHasItsDeadlineToo) {
    const auto kept = Connect();
    ASSERT_TRUE(kept->Send("GET / HTTP/1.1\r\nHost: localhost\r\n\r\n"));
    std::string first;
    char buffer[4096];
    for (ssize_t n; first.find("ok") == std::string::npos && (n = ::recv(kept->fd(), buffer, sizeof buffer, 0)) > 0;) {
        first.append(buffer, static_cast<std::size_t>(n));
    }
    ASSERT_EQ(first.find("HTTP/1.1 200"), 0u);
    ASSERT_TRUE(kept->Send("GET / HTTP/1.1\r\nHo"));
    // The server may note the answer sent after the client has read it: the deadline
    // then counts from a later moment, which a second step of the clock passes too.
    bool closed = false;
    for (int step = 0; step < 20 && !closed; ++step) {
        clock.Advance(16);
        closed = kept->ClosedByPeerWithin(1000);
    }
    EXPECT_TRUE(closed);
}

TEST_F(ConnectionDeadlineTest, AFullTableMakesRoomForNewcomersFromTheLongestWaiting) {
    std::vector<std::unique_ptr<RawConnection>> trickling;
    for (int i = 0; i < TOTAL; ++i) {
        trickling.push_back(Connect("127.0.0." + std::to_string(2 + i % 4)));
        (void)trickling.back()->Send("GET / HTTP/1.1\r\nX-Slow: ");
    }
    for (int from = 10; from < 20; ++from) {
        EXPECT_EQ(Get("127.0.0." + std::to_string(from)).find("HTTP/1.1 200"), 0u) << from;
    }
}

}  // namespace

namespace {

// The service's own listener, its table filled by handshakes that never end.
TEST(FullConnectionTableTest, TricklersFromManyAddressesLeaveRoomForAnApp) {
    Testing::ServiceHarness service([](Service::ServiceOptions& o) {
        o.maxConnections = 24;
        o.connectionsPerAddress = 8;
        o.idleSeconds = 3600;
    });
    std::vector<std::unique_ptr<RawConnection>> trickling;
    for (int i = 0; i < 24; ++i) {
        trickling.push_back(
            std::make_unique<RawConnection>(service.Service().port(), "127.0.2." + std::to_string(2 + i % 4)));
        (void)trickling.back()->Send("\x16\x03\x01");
    }
    for (int from = 10; from < 14; ++from) {
        auto client = service.ClientFrom("127.0.0." + std::to_string(from));
        client->SetTimeoutSeconds(20);
        const auto reply = client->Get("/catalog/question");
        EXPECT_EQ(reply.status, 200) << from << ": " << reply.transportError;
    }
}

}  // namespace
