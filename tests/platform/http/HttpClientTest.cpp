/*
 * Drives the HTTP client against a local TLS server and checks what goes over the wire, how
 * replies and failures appear on the request handle, and how transfers share time with engine
 * frames. A test registers an answer, sends through the fixture's client and steps the engine
 * until the handle is done; the result is read only then. Held replies keep a request in flight
 * until the server releases them, and the server's request count tells a test that a request has
 * arrived.
 */
#include "platform/http/HttpClient.h"

#include "support/ServiceFixture.h"
#include "support/server/RefusingPort.h"

#include <gmock/gmock.h>

#include <future>
#include <memory>

using namespace Platform;
using namespace Platform::Http;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::Reply;
using Testing::TestHttpServer;

namespace {

// Empty on purpose: a task is started through a component, and this one adds no behaviour of its
// own to the object.
class Host : public Behaviour {};

}  // namespace

class HttpClientTest : public Testing::ServiceFixture {
protected:
    TestHttpServer& server = service;
    HttpClient& http = HttpClient::Of(engine);

    // The last field is the CA file. Without it the server's self-signed certificate fails the
    // check, and the request ends before the server sees it.
    Request Get(const std::string& path) { return {Method::Get, server.Origin() + path, {}, {}, server.CaFile()}; }
    Request Post(const std::string& path, std::string body) {
        return {Method::Post, server.Origin() + path, {}, std::move(body), server.CaFile()};
    }
    // Passes on what StepUntil reports, so callers assert on it before they read the error, code
    // or text of the request.
    bool Finish(const WebRequest& request) {
        return StepUntil([&] { return request.IsDone(); });
    }
};

struct WireCase {
    const char* name;
    Method method;
    std::size_t bodySize;
    // Compared as one whole list, so a single extra or missing name fails the case. The names have
    // to be given in alphabetical order, as in the cases below.
    std::vector<std::string> headers;
};

class WireHeaders : public HttpClientTest, public ::testing::WithParamInterface<WireCase> {};

// Only the caller's headers go out, besides what HTTP/1.1 needs: none of libcurl's
// defaults (Accept, a form Content-Type, Expect: 100-continue on large bodies), no chunking.
TEST_P(WireHeaders, OnlyTheCallersHeadersBesidesHostAndLength) {
    const auto& c = GetParam();
    // The answer is registered under the bare path, while the request adds "?q=1": the server
    // matches without the query but records the full target.
    server.Answer(c.method == Method::Get ? "GET" : "POST", "/echo", Reply{200, "ok"});
    Request request = c.method == Method::Get ? Get("/echo?q=1") : Post("/echo?q=1", std::string(c.bodySize, 'x'));
    request.headers = {{"X-Case", c.name}};
    const auto handle = http.Send(request);
    ASSERT_TRUE(Finish(handle));

    ASSERT_EQ(server.RequestCount(), 1u);
    const auto seen = server.Requests().front();
    EXPECT_EQ(seen.target, "/echo?q=1");
    EXPECT_EQ(seen.HeaderNames(), c.headers);
    EXPECT_EQ(seen.Header("X-Case"), c.name);
    EXPECT_EQ(seen.Header("Host"), server.HostAndPort());
    // For the GET case the size is 0, so this also proves that a GET carries no body.
    EXPECT_EQ(seen.body.size(), c.bodySize);
    if (c.method == Method::Post) {
        EXPECT_EQ(seen.Header("Content-Length"), std::to_string(c.bodySize));
    }
    EXPECT_EQ(handle.error(), "");
    EXPECT_EQ(handle.text(), "ok");
}

// An empty POST still announces its length, as "0". The large body is 3u << 20 = 3,145,728 bytes,
// big enough that libcurl's own defaults would add an Expect header.
INSTANTIATE_TEST_SUITE_P(
    Requests, WireHeaders,
    ::testing::Values(WireCase{"Get", Method::Get, 0, {"Host", "X-Case"}},
                      WireCase{"EmptyPost", Method::Post, 0, {"Content-Length", "Host", "X-Case"}},
                      WireCase{"SmallPost", Method::Post, 100, {"Content-Length", "Host", "X-Case"}},
                      WireCase{"LargePost", Method::Post, 3u << 20, {"Content-Length", "Host", "X-Case"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct StatusCase {
    int status;
    std::string error;
};

class Statuses : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

// The body is the same for each status, so a failure status must not clear it: callers can still
// read the JSON a server sends along with a 4xx or 5xx.
TEST_P(Statuses, FromFourHundredOnTheErrorIsCodeAndReasonAndTheBodyStaysReadable) {
    server.Answer("GET", "/status", Reply{GetParam().status, R"({"s":9,"m":"x"})"});
    const auto request = http.Send(Get("/status"));
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.error(), GetParam().error);
    EXPECT_EQ(request.responseCode(), GetParam().status);
    EXPECT_EQ(request.text(), R"({"s":9,"m":"x"})");
}

// 399 and 400 sit on either side of the limit: the first leaves the error empty, the second gives
// "400 Bad Request". A 302 counts as a plain answer and keeps its own code and body.
INSTANTIATE_TEST_SUITE_P(Replies, Statuses,
                         ::testing::Values(StatusCase{200, ""}, StatusCase{302, ""}, StatusCase{399, ""},
                                           StatusCase{400, "400 Bad Request"}, StatusCase{404, "404 Not Found"},
                                           StatusCase{500, "500 Internal Server Error"},
                                           StatusCase{503, "503 Service Unavailable"}));

TEST_F(HttpClientTest, TransportFailuresCarryTheTransportsMessageAndNoBody) {
    struct Case {
        Request request;
        // Matched as a part of the error, since the transport adds details such as the port number
        // around it.
        std::string message;
    };
    // Kept for the whole test, because the first case connects to its port and must find it
    // refusing.
    const Testing::RefusingPort refusing;
    const Case cases[] = {
        {{Method::Get, "https://127.0.0.1:" + std::to_string(refusing.port()) + "/", {}, {}, server.CaFile()},
         "Failed to connect to 127.0.0.1 port"},
        // Certificates are always verified: without the test CA the server is a stranger...
        {{Method::Get, server.Origin() + "/", {}, {}, ""}, "SSL certificate problem: self-signed certificate"},
        // ...and with it, a name the certificate does not cover is refused.
        {{Method::Get, "https://localhost:" + std::to_string(server.Port()) + "/", {}, {}, server.CaFile()},
         "no alternative certificate subject name matches target host name 'localhost'"},
        {{Method::Get, "/user/session", {}, {}, ""}, "URL using bad/illegal format or missing URL"},
        {{Method::Post, "", {}, "us=demo", ""}, WebRequest::NO_URL},
        {{Method::Get, "file:///etc/passwd", {}, {}, ""}, "Protocol \"file\" not supported"},
    };
    for (const auto& c : cases) {
        const auto request = http.Send(c.request);
        ASSERT_TRUE(Finish(request)) << c.request.url;
        EXPECT_THAT(request.error(), HasSubstr(c.message)) << c.request.url;
        EXPECT_EQ(request.text(), "") << c.request.url;
    }
    // None of the cases got as far as an HTTP request. In the two certificate cases the handshake
    // fails first, so the server has a connection but no request to count.
    EXPECT_EQ(server.RequestCount(), 0u);
}

// A caller sees only that its request failed ("Error request version update"); the log
// says which server and which trust anchors did not agree, once for each pair.
TEST_F(HttpClientTest, AFailedCertificateCheckIsWarnedOfOncePerServerAndTrustAnchors) {
    const std::string port = std::to_string(server.Port());
    // A file that does not exist, in the test's own directory: trust anchors that cannot be loaded
    // count as a set of their own.
    const std::string missing = (dataDir.path() / "no-such-ca.pem").string();
    // Five requests give three warnings. The first two differ only in method and path, so they
    // share one; the third changes the host name and the fourth the trust anchors; the last one
    // succeeds and adds none.
    const Request requests[] = {
        {Method::Get, server.Origin() + "/", {}, {}, ""},
        {Method::Post, server.Origin() + "/user/session", {}, "us=demo", ""},
        {Method::Get, "https://localhost:" + port + "/", {}, {}, server.CaFile()},
        {Method::Get, server.Origin() + "/", {}, {}, missing},
        {Method::Get, server.Origin() + "/", {}, {}, server.CaFile()},
    };
    // Each request finishes before the next is sent, which fixes the order of the warnings
    // compared below.
    for (const auto& r : requests) ASSERT_TRUE(Finish(http.Send(r))) << r.url;
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Warning) warnings.push_back(line.text);
    EXPECT_THAT(
        warnings,
        ElementsAre("TLS check of https://127.0.0.1:" + port +
                        " failed: SSL certificate problem: self-signed certificate (trusting the system's "
                        "trust store)",
                    ::testing::AllOf(::testing::StartsWith("TLS check of https://localhost:" + port + " failed: "),
                                     HasSubstr("'localhost'"),
                                     ::testing::EndsWith("(trusting " + server.CaFile() + ")")),
                    ::testing::AllOf(::testing::StartsWith("TLS check of https://127.0.0.1:" + port + " failed: "),
                                     HasSubstr(missing), ::testing::EndsWith("(trusting " + missing + ")"))));
}

// The part of the body that did arrive is dropped, so that a caller cannot take half a JSON text
// for the reply.
TEST_F(HttpClientTest, ABodyCutShortIsATransportFailureWithAnEmptyBody) {
    server.Answer("GET", "/cut", Reply::CutShort(R"({"s":1,"m":"a long enough reply"})"));
    const auto request = http.Send(Get("/cut"));
    ASSERT_TRUE(Finish(request));
    EXPECT_THAT(request.error(), HasSubstr("transfer closed with"));
    EXPECT_EQ(request.text(), "");
}

TEST_F(HttpClientTest, AbortEndsARunningRequestAtOnceAsFailed) {
    server.Answer("GET", "/slow", Reply::Held("late"));
    const auto request = http.Send(Get("/slow"));
    // Without this wait the abort could hit a request that has not reached the server yet, which
    // is a different case.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    ASSERT_FALSE(request.IsDone());

    // No frame runs between the abort and the checks after it, so the handle and the in-flight
    // count must both change within the call.
    request.Abort();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.error(), "Request aborted");
    EXPECT_EQ(http.inFlight(), 0u);
    // The late answer is let go and given three frames to arrive. It must not overwrite the
    // aborted result.
    server.Release();
    Frames(3);
    EXPECT_EQ(request.error(), "Request aborted");
    EXPECT_EQ(request.text(), "");
}

TEST_F(HttpClientTest, ARequestNobodyHoldsIsEndedAtTheNextFrame) {
    server.Answer("GET", "/slow", Reply::Held());
    // Held through a pointer so that the test can drop its only handle at a chosen moment, while
    // the server still holds the reply.
    auto request = std::make_unique<WebRequest>(http.Send(Get("/slow")));
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    EXPECT_EQ(http.inFlight(), 1u);
    request.reset();
    // Dropping the handle is noticed by the client during a step, so one frame is needed before
    // the count falls to 0.
    engine.Step(0.0f);
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpClientTest, AFrameTaskAwaitingARequestResumesInTheFrameItsAnswerArrives) {
    server.Answer("GET", "/a", Reply{200, "answer"});
    auto& host = engine.CreateObject("host").AddComponent<Host>();
    std::vector<std::string> trace;
    // -1 stands for "not seen done yet"; the first frame in which the request is found done
    // replaces it, and later checks leave it alone.
    std::int64_t doneAt = -1;
    const auto request = http.Send(Get("/a"));
    // The coroutine reaches its captures through this closure, so the closure must stay alive
    // until the task ends. Starting the task from a temporary lambda would leave it with dangling
    // references.
    auto awaitIt = [&]() -> Task {
        co_await request;
        trace.push_back("resumed@" + std::to_string(engine.time().frameCount) + ":" + request.text());
    };
    host.StartTask(awaitIt());
    ASSERT_TRUE(StepUntil([&] {
        if (doneAt < 0 && request.IsDone()) doneAt = engine.time().frameCount;
        return request.IsDone();
    }));
    // Had the answer arrived in frame 7, doneAt would be 7 and the trace "resumed@7:answer". A
    // task resumed one frame late would show 8, and one resumed twice would add a second entry.
    EXPECT_THAT(trace, ElementsAre("resumed@" + std::to_string(doneAt) + ":answer"));
}

TEST_F(HttpClientTest, RequestsInFlightAtOnceDoNotWaitForEachOther) {
    server.Answer("GET", "/slow", Reply::Held("slow"));
    server.Answer("GET", "/fast", Reply{200, "fast"});
    // The held request is sent first, so a client that served its requests one by one would never
    // finish the fast ones.
    const auto slow = http.Send(Get("/slow"));
    const WebRequest fast[] = {http.Send(Get("/fast")), http.Send(Get("/fast")), http.Send(Get("/fast"))};
    // The held request must have reached the server, or the release would pass it by.
    ASSERT_TRUE(StepUntil([&] {
        return server.RequestCount() == 4u &&
               std::all_of(std::begin(fast), std::end(fast), [](const auto& r) { return r.IsDone(); });
    }));
    for (const auto& r : fast) EXPECT_EQ(r.text(), "fast");
    EXPECT_FALSE(slow.IsDone());

    // A release before the server holds the slow one would be lost: it waits for the next.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 4u; }));
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return slow.IsDone(); }));
    EXPECT_EQ(slow.text(), "slow");
    EXPECT_EQ(server.RequestCount(), 4u);
}

// A caller counting down to a deadline may pass one already gone by; a request waits on
// the server meanwhile, so only the wait's own limit could end the wait.
TEST_F(HttpClientTest, AWaitWhoseTimeIsAlreadyUpReturnsAtOnce) {
    server.Answer("GET", "/slow", Reply::Held());
    const auto request = http.Send(Get("/slow"));
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    // Runs on a second thread, so that a wait which wrongly blocks can be seen from here instead
    // of hanging the test.
    auto waited = std::async(std::launch::async, [&] { http.WaitForActivity(std::chrono::milliseconds(-5)); });
    // The status is taken before the release, since afterwards a blocked wait would look ready
    // too. The release must still follow: the future from std::async joins its thread when
    // destroyed, and would hang on a wait that never ends.
    const auto status = waited.wait_for(std::chrono::seconds(5));
    server.Release();  // the answer ends a wait that blocked
    EXPECT_EQ(status, std::future_status::ready);
    EXPECT_FALSE(request.IsDone());
}

// What a frame hands off (a picture's decode) runs while frames go on; its end is handed
// back at a later poll, and a host idling between frames wakes for it.
TEST_F(HttpClientTest, OffloadedWorkStallsNoFrameAndEndsAtAPoll) {
    std::promise<void> release;
    bool ended = false;
    // The first function is the work and the second its end. share() turns the move-only future
    // into one that can be copied, so the closure holding it can be copied as well.
    http.Offload([held = release.get_future().share()] { held.wait(); }, [&ended] { ended = true; });
    engine.Step(0.1f);
    engine.Step(0.1f);
    // The work is still blocked on the promise, so two frames have passed without waiting for it
    // and its end cannot have been handed back.
    EXPECT_FALSE(ended);
    release.set_value();
    ASSERT_TRUE(StepUntil([&] { return ended; }));
}

TEST_F(HttpClientTest, AHeaderValueWithALineBreakIsRefusedBeforeAnythingIsSent) {
    Request request = Get("/x");
    // Written out as it stands, this value would end its line after "abc" and put "X-Injected: 1"
    // on the wire as a second header.
    request.headers = {{"X-Token", "abc\r\nX-Injected: 1"}};
    EXPECT_THROW((void)http.Send(request), std::invalid_argument);
    // A header name may not contain a space, so names are checked as well as values.
    request.headers = {{"Bad Name", "1"}};
    EXPECT_THROW((void)http.Send(request), std::invalid_argument);
    // Both calls threw before a transfer was set up, so nothing is left in flight.
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST(HttpClientLifetime, RequestsStillRunningWhenTheEngineGoesEndAsAborted) {
    TestHttpServer server;
    server.Answer("GET", "/slow", Reply::Held());
    // Declared outside the block so that the handle outlives the engine and its client; its state
    // must stay readable after both are gone.
    WebRequest request;
    {
        // Made before the engine and so destroyed after it: the engine's directory exists for as
        // long as the engine does.
        Testing::TempDir data;
        Engine engine(EngineConfig{data.path(), data.path()});
        request = HttpClient::Of(engine).Send({Method::Get, server.Origin() + "/slow", {}, {}, server.CaFile()});
        ASSERT_TRUE(Testing::StepUntil(engine, [&] { return server.RequestCount() == 1; }));
    }
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.error(), "Request aborted");
}
