/*
 * Loads the service with clients that connect and then say nothing or almost nothing, and checks
 * that well-behaved clients are still answered in time. The fixture sets tight limits, and each
 * test opens its idle connections from loopback addresses of their own, so the share of one
 * address is not used up by another. The same limits are then measured directly: how many
 * connections one address may hold, and when idle ones are closed.
 */
#include "harness/ApiCalls.h"
#include "harness/RawConnection.h"
#include "harness/ServiceHarness.h"
#include "harness/TlsConnection.h"
#include "records/CatalogRecords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Testing::RawConnection;
using Testing::ServiceHarness;

// Few request threads, a small share of connections per address and a short idle time,
// so that misbehaving clients show at once what they cost.
class SlowClientTest : public testing::Test {
protected:
    // The connections are handed back by owning pointer, so the caller must keep the result for as
    // long as they are to stay open.
    std::vector<std::unique_ptr<RawConnection>> Open(int port, const std::string& from, int count) {
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int i = 0; i < count; ++i) connections.push_back(std::make_unique<RawConnection>(port, from));
        return connections;
    }
    // The client connects from the given address, so it draws on a share that the misbehaving
    // clients have not touched. The timeout turns a stalled service into a failed expectation
    // instead of a hanging test.
    void ExpectServedPromptly(const std::string& from = "127.0.0.1") {
        auto client = service.ClientFrom(from);
        client->SetTimeoutSeconds(5);
        const auto reply = client->Get("/catalog/question");
        EXPECT_EQ(reply.status, 200) << reply.transportError;
    }

    ServiceHarness service{[](Service::ServiceOptions& o) {
        o.threads = 4;
        o.connectionsPerAddress = 8;
        o.idleSeconds = 2;
    }};
};

TEST_F(SlowClientTest, SilentAndTricklingConnectionsCostNoRequestThread) {
    // Forty connections are five times the share of one address and ten times the number of
    // request threads.
    const auto silent = Open(service.Service().port(), "127.0.0.2", 40);
    auto trickling = Open(service.Service().port(), "127.0.0.3", 12);
    // Connections that did shake hands and send their request's head a byte at a time.
    std::vector<std::unique_ptr<Testing::TlsConnection>> heads;
    // Six stays below the share of eight, so none of these is turned away for the number of its
    // address.
    for (int i = 0; i < 6; ++i) {
        heads.push_back(std::make_unique<Testing::TlsConnection>(service.Service().port(), service.CaFile(),
                                                                 Testing::TlsConnection::Offer{}, "127.0.0.6"));
    }
    const std::string head = "GET /wsmobile/v1/catalog/question HTTP/1.1\r\nHost: localhost\r\nX-Slow: ";
    // Atomic because the test thread sets it while the trickling thread reads it.
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (std::size_t sent = 0; !done; ++sent) {
            // 0x16 is the type byte that opens a TLS handshake record, so each of these looks like
            // a handshake that is about to begin. Results are ignored, since the service may close
            // such connections at any time.
            for (auto& connection : trickling) (void)connection->Send("\x16");
            // The index wraps round at the end of the head. As the text holds no blank line, the
            // request is never completed however often it repeats.
            for (auto& connection : heads) (void)connection->Write(head.substr(sent % head.size(), 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    ExpectServedPromptly();
    ExpectServedPromptly("127.0.0.4");
    // Must be set before the join, or the loop would never end.
    done = true;
    trickle.join();
}

TEST_F(SlowClientTest, AnAddressGetsItsShareOfConnectionsAndIdleOnesAreClosed) {
    const auto connections = Open(service.Service().port(), "127.0.0.5", 20);
    int refused = 0;
    for (const auto& connection : connections) {
        // Of 20 connections at most 8 may be held, so at least 12 are closed at once. The count
        // can be higher: waiting 300 ms on each of 8 open ones takes 2.4 s, longer than the idle
        // time of 2 s.
        if (connection->ClosedByPeerWithin(300)) ++refused;
    }
    EXPECT_GE(refused, 12);
    int closedWhenIdle = 0;
    for (const auto& connection : connections) {
        // Connections refused earlier count here too, as they are still closed, hence the expected
        // 20. Six seconds leaves ample room above the idle time.
        if (connection->ClosedByPeerWithin(6000)) ++closedWhenIdle;
    }
    EXPECT_EQ(closedWhenIdle, 20);
}

TEST_F(SlowClientTest, TheProbeAnswersBesideManySilentConnections) {
    std::vector<std::unique_ptr<RawConnection>> silent;
    // Eight connections from each of eight addresses make 64 in all, with no address above its
    // share.
    for (int from = 2; from < 10; ++from) {
        auto more = Open(service.Service().probePort(), "127.0.0." + std::to_string(from), 8);
        for (auto& connection : more) silent.push_back(std::move(connection));
    }
    auto client = service.Client(std::nullopt);
    client->SetTimeoutSeconds(3);
    // The probe has a port of its own and answers plain HTTP, so the full URL is given here.
    const auto probe = client->Get("http://127.0.0.1:" + std::to_string(service.Service().probePort()) + "/");
    EXPECT_EQ(probe.status, 200) << probe.transportError;
    EXPECT_EQ(probe.body, "OK");
}

}  // namespace
