// The client hands the easy handle of a finished transfer to the next one, and its
// connections to the next transfers: nothing of the earlier request or its answer may
// come along, and a connection the server closed meanwhile may not cost an answer.
#include "platform/http/HttpClient.h"

#include "support/EngineFixture.h"
#include "support/NetworkSteps.h"
#include "support/server/TestHttpServer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace Platform::Http;
using ::testing::ElementsAre;
using Testing::Reply;
using Testing::TestHttpServer;

namespace {

// Made before the engine, so that the client closes its connections first.
struct ReuseServers {
    // More threads than the widest test opens connections: each open one holds a thread.
    TestHttpServer service{TestHttpServer::Scheme::Https, 48};
    // Closes a connection idle for a second, as servers do after their keep-alive time.
    TestHttpServer quickToClose{TestHttpServer::Scheme::Https, 16, std::chrono::seconds(1)};
};

}  // namespace

class HandleReuse : public ReuseServers, public Testing::EngineFixture {
protected:
    HttpClient& http = HttpClient::Of(engine);

    WebRequest SendAndFinish(Request request) {
        auto handle = http.Send(std::move(request));
        EXPECT_TRUE(Testing::StepUntil(engine, [&] { return handle.IsDone(); }));
        return handle;
    }

    // GETs "/n0" ... at once from `server`, each answered with its number, until all are done.
    std::vector<WebRequest> SendAtOnce(const TestHttpServer& server, int count) {
        std::vector<WebRequest> running;
        for (int i = 0; i < count; ++i)
            running.push_back(
                http.Send({Method::Get, server.Origin() + "/n" + std::to_string(i), {}, {}, server.CaFile()}));
        EXPECT_TRUE(Testing::StepUntil(engine, [&] {
            return std::all_of(running.begin(), running.end(), [](const auto& r) { return r.IsDone(); });
        }));
        return running;
    }

    static void AnswerNumbers(TestHttpServer& server, int count) {
        for (int i = 0; i < count; ++i) server.Answer("GET", "/n" + std::to_string(i), Reply{200, std::to_string(i)});
    }

    static void ExpectNumbers(const std::vector<WebRequest>& answered) {
        for (std::size_t i = 0; i < answered.size(); ++i)
            EXPECT_EQ(answered[i].text(), std::to_string(i)) << "error: " << answered[i].error();
    }
};

TEST_F(HandleReuse, TheNextRequestCarriesNothingOfTheOneBefore) {
    service.Answer("POST", "/first", Reply{500, "broken"});
    service.Answer("GET", "/second", Reply{200, "fine"});
    service.Answer("POST", "/third", Reply{200, "third"});
    const auto first =
        SendAndFinish({Method::Post, service.Origin() + "/first", {{"X-Only-First", "1"}}, "a body", service.CaFile()});
    const auto second = SendAndFinish({Method::Get, service.Origin() + "/second", {}, {}, service.CaFile()});
    auto aborted =
        http.Send({Method::Post, service.Origin() + "/third", {{"X-Aborted", "1"}}, "gone", service.CaFile()});
    aborted.Abort();
    const auto third = SendAndFinish({Method::Post, service.Origin() + "/third", {}, "", service.CaFile()});

    EXPECT_EQ(first.error(), "500 Internal Server Error");
    EXPECT_EQ(second.error(), "");
    EXPECT_EQ(second.responseCode(), 200);
    EXPECT_EQ(second.text(), "fine");
    EXPECT_EQ(third.text(), "third");
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_THAT(requests[1].HeaderNames(), ElementsAre("Host"));
    EXPECT_EQ(requests[1].body, "");
    EXPECT_EQ(requests[2].method, "POST");
    EXPECT_THAT(requests[2].HeaderNames(), ElementsAre("Content-Length", "Host"));
}

TEST_F(HandleReuse, ManyAtOnceThenManyMoreAllAnswerTheirOwnRequest) {
    AnswerNumbers(service, 40);
    for (int round = 0; round < 2; ++round) ExpectNumbers(SendAtOnce(service, 40));
}

// More connections than libcurl retries a request on: each of them went dead while idle.
TEST_F(HandleReuse, ManyAfterTheServerClosedTheIdleConnectionsAllAnswer) {
    AnswerNumbers(quickToClose, 12);
    ExpectNumbers(SendAtOnce(quickToClose, 12));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ExpectNumbers(SendAtOnce(quickToClose, 12));
    EXPECT_EQ(quickToClose.RequestCount(), 24u);
}

// After a clean answer the handle goes on without a reset: what the next request sets for
// itself (its cap, its body, its headers, its trust) may not come from the one before.
TEST_F(HandleReuse, AHandleGoingOnAsItIsTakesEachRequestsOwnSettings) {
    service.Answer("GET", "/small", Reply{200, "tiny"});
    service.Answer("GET", "/big", Reply{200, std::string(100, 'b')});
    service.Answer("POST", "/one", Reply{200, "1"});
    service.Answer("POST", "/two", Reply{200, "2"});
    Request capped{Method::Get, service.Origin() + "/small", {}, {}, service.CaFile()};
    capped.maxBodyBytes = 10;
    EXPECT_EQ(SendAndFinish(capped).text(), "tiny");
    EXPECT_EQ(SendAndFinish({Method::Get, service.Origin() + "/big", {}, {}, service.CaFile()}).text().size(), 100u);
    EXPECT_EQ(
        SendAndFinish({Method::Post, service.Origin() + "/one", {{"X-One", "1"}}, "first", service.CaFile()}).text(),
        "1");
    EXPECT_EQ(SendAndFinish({Method::Post, service.Origin() + "/two", {}, "second", service.CaFile()}).text(), "2");
    // The system's store does not know the test certificate.
    const auto untrusted = SendAndFinish({Method::Get, service.Origin() + "/small", {}, {}, ""});
    EXPECT_NE(untrusted.error(), "");
    EXPECT_EQ(untrusted.text(), "");

    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[3].body, "second");
    EXPECT_THAT(requests[3].HeaderNames(), ElementsAre("Content-Length", "Host"));
}

// Connections stay cached while fewer requests run than there are connections: after a
// quiet spell the next burst goes out on the connections of the last one, with no new
// handshakes. (libcurl's default cache holds four per handle in the multi handle at the
// moment an answer comes in, so a single request closed connections a burst wanted again.)
TEST_F(HandleReuse, ABurstAfterALoneRequestReusesTheConnectionsOfTheLastBurst) {
    constexpr int WIDTH = 16;
    AnswerNumbers(service, WIDTH);
    ExpectNumbers(SendAtOnce(service, WIDTH));
    ASSERT_EQ(service.ConnectionCount(), static_cast<std::size_t>(WIDTH));
    for (int lone = 0; lone < 3; ++lone) ExpectNumbers(SendAtOnce(service, 1));
    ExpectNumbers(SendAtOnce(service, WIDTH));
    EXPECT_EQ(service.ConnectionCount(), static_cast<std::size_t>(WIDTH));
}
