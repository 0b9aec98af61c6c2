/*
 * Runs the service client against test servers and checks both ends: what arrived on the wire and
 * what the caller reads back. The usual order is to register an answer for a method and path,
 * start the request, wait for it with Finish() and then look at the recorded request and the
 * reply. A parameterised fixture rewrites the service settings to provoke connection failures. The
 * last test holds one answer back while later requests overtake it.
 */
#include "web/PimComunications.h"

#include "WebFixture.h"
#include "core/KelvoSerialization.h"
#include "support/server/RefusingPort.h"

#include <gmock/gmock.h>

using namespace Kelvo::Framework::Managers;
using Kelvo::Framework::Utils::KelvoSerialization;
using Platform::Http::WebRequest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::Reply;

namespace {

// Compared for equality, order included, so an extra header fails a test just as a missing one
// does.
const std::vector<std::string> POST_HEADERS = {"Content-Length", "Content-Type", "Host", "X-pimpimpim-app-token"};

}  // namespace

class PimComunicationsTest : public WebTesting::WebFixture {};

TEST_F(PimComunicationsTest, PostSendsTheEncodedFormWithTheTwoHeadersAndNothingElse) {
    // Registered before the request starts, so the server has its answer ready when the request
    // arrives.
    service.Answer("POST", "/wsmobile/v1/user/session", Reply{200, R"({"s":200,"m":"MSG_200"})"});
    const auto request = PimComunications::POST(
        "/user/session", FormFields{{"username", "ana maría"}, {"password", "p+ss&w=rd"}, {"edad", "7"}});
    ASSERT_TRUE(Finish(request));

    // Asserted, not just expected, because calling front() on an empty list would be undefined.
    ASSERT_EQ(service.RequestCount(), 1u);
    const auto seen = service.Requests().front();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/wsmobile/v1/user/session");
    EXPECT_EQ(seen.HeaderNames(), POST_HEADERS);
    EXPECT_EQ(seen.Header("Content-Type"), CONTENT_TYPE);
    EXPECT_EQ(seen.Header("X-pimpimpim-app-token"), TOKEN);
    // The í is two bytes in UTF-8 and becomes %c3%ad. The +, & and = of the password are escaped,
    // so the receiver cannot take them for a space or for separators.
    EXPECT_EQ(seen.body, "username=ana%20mar%c3%ada&password=p%2bss%26w%3drd&edad=7");
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.text(), R"({"s":200,"m":"MSG_200"})");
}

TEST_F(PimComunicationsTest, AnEmptyOrMissingFormStillSendsAPostWithBothHeaders) {
    service.Answer("POST", "/wsmobile/v1/game/trophies", Reply{200, "{}"});
    // An empty form and no form at all are different arguments but must look the same on the wire.
    // Both requests are started before either is waited for.
    const WebRequest requests[] = {PimComunications::POST("/game/trophies", FormFields{}),
                                   PimComunications::POST("/game/trophies", std::nullopt)};
    for (const auto& request : requests) ASSERT_TRUE(Finish(request));

    const auto seen = service.Requests();
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& request : seen) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.HeaderNames(), POST_HEADERS);
        // The POST states its zero length explicitly, whereas the GET in the next test has no
        // length header.
        EXPECT_EQ(request.Header("Content-Length"), "0");
        EXPECT_EQ(request.Header("X-pimpimpim-app-token"), TOKEN);
        EXPECT_EQ(request.body, "");
    }
}

TEST_F(PimComunicationsTest, GetSendsTheTokenAndNoBody) {
    service.Answer("GET", "/wsmobile/v1/catalog/terms", Reply{200, R"({"s":1})"});
    const auto request = PimComunications::GET("/catalog/terms");
    ASSERT_TRUE(Finish(request));

    const auto seen = service.Requests().front();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target, "/wsmobile/v1/catalog/terms");
    EXPECT_THAT(seen.HeaderNames(), ElementsAre("Host", "X-pimpimpim-app-token"));
    EXPECT_EQ(seen.Header("X-pimpimpim-app-token"), TOKEN);
    EXPECT_EQ(request.text(), R"({"s":1})");
}

TEST_F(PimComunicationsTest, TheBaseUrlFollowsUrlTypeAndIsEmptyOutsideTheTable) {
    WriteServiceSettings("dev.pimapp.test:8443", "prod.pimapp.test", probe.Origin() + "/", TOKEN, "");
    // Types 0 and 2 share the first host, 1 and 3 the second. The numbers 4 and -1 lie just
    // outside the table at either end and give an empty address.
    const std::pair<int, std::string> cases[] = {{0, "https://dev.pimapp.test:8443/wsmobile/v1"},
                                                 {1, "https://prod.pimapp.test/wsmobile/v1"},
                                                 {2, "https://dev.pimapp.test:8443/wsmobile/v1"},
                                                 {3, "https://prod.pimapp.test/wsmobile/v1"},
                                                 {4, ""},
                                                 {-1, ""}};
    for (const auto& [type, url] : cases) {
        PimComunications::Instance()->URLType = static_cast<EUrlType>(type);
        EXPECT_EQ(PimComunications::currentURL(), url) << type;
    }
}

TEST_F(PimComunicationsTest, AUrlTypeOutsideTheTableSendsTheBarePathWhichTheTransportRefuses) {
    // The base address is empty for this type, so the whole URL is just "/user/session", with no
    // scheme or host. The request still finishes and reports an error instead of hanging.
    PimComunications::Instance()->URLType = static_cast<EUrlType>(7);
    const auto request = PimComunications::POST("/user/session", FormFields{{"username", "ana"}});
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.error(), "URL using bad/illegal format or missing URL");
    EXPECT_EQ(request.text(), "");
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(PimComunicationsTest, AServerErrorNamesItsStatusAndKeepsTheJsonBodyReadable) {
    service.Answer("POST", "/wsmobile/v1/game/reportsessions", Reply{500, R"({"s":500,"m":"MSG_500"})"});
    const auto request = PimComunications::POST("/game/reportsessions", FormFields{{"data", "{}"}});
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.error(), "500 Internal Server Error");
    // An error status leaves the body in place, so the caller can still parse the service's own
    // code and message from it.
    const auto reply = KelvoSerialization::FromJson<PimApp::ReportSessionsResultData>(request.text());
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->s, 500);
    EXPECT_EQ(reply->m, "MSG_500");
}

TEST_F(PimComunicationsTest, AnUnreadableReplyReachesTheCallerAsAnErrorAndNoRecord) {
    // The body breaks off before its announced end. What did arrive is dropped, so the start of a
    // saved game cannot be mistaken for a whole one.
    service.Answer("POST", "/wsmobile/v1/game/loadgame", Reply::CutShort(R"({"s":1,"m":"","game_data":"save"})"));
    const auto request = PimComunications::POST("/game/loadgame", FormFields{{"player_id", "7"}});
    ASSERT_TRUE(Finish(request));
    EXPECT_THAT(request.error(), HasSubstr("transfer closed with"));
    EXPECT_EQ(request.text(), "");
    // Parsing the empty text gives no value, so a caller that does not look at error() still gets
    // no record.
    EXPECT_FALSE(KelvoSerialization::FromJson<PimApp::GameData>(request.text()).has_value());
}

// One way for a connection to fail. closedHost aims the client at a port that refuses,
// trustTestCertificate decides whether the test server's certificate authority is given to it, and
// error is the part of the message to look for.
struct TransportCase {
    const char* name;
    bool closedHost;
    bool trustTestCertificate;
    const char* error;
};

class TransportFailures : public WebTesting::WebFixture, public ::testing::WithParamInterface<TransportCase> {};

TEST_P(TransportFailures, ReachTheCallerAsTheTransportsMessageWithNoBody) {
    const auto& c = GetParam();
    // Lives until the end of the test, so the port still refuses when the connection is tried.
    const Testing::RefusingPort refusing;
    const std::string host = c.closedHost ? "127.0.0.1:" + std::to_string(refusing.port()) : service.HostAndPort();
    // The same host goes into both places, so the URL type in force makes no difference.
    WriteServiceSettings(host, host, probe.Origin() + "/", TOKEN,
                         c.trustTestCertificate ? Testing::TestHttpServer::CaFile() : "");
    const auto request = PimComunications::POST("/user/session", FormFields{{"username", "ana"}});
    ASSERT_TRUE(Finish(request));
    // Only a part is compared, because the full message goes on with details such as the port
    // number, which changes from run to run.
    EXPECT_THAT(request.error(), HasSubstr(c.error));
    EXPECT_EQ(request.text(), "");
    // Holds for both cases: even where the server is up, the failed certificate check comes before
    // any HTTP request is sent.
    EXPECT_EQ(service.RequestCount(), 0u);
}

// The function at the end turns the name field into part of the test name, where GoogleTest
// accepts letters, digits and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Service, TransportFailures,
    ::testing::Values(TransportCase{"NoServer", true, true, "Failed to connect to 127.0.0.1 port"},
                      // Certificates are always verified: the service's is not in the system's store.
                      TransportCase{"UntrustedCertificate", false, false, "SSL certificate problem"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PimComunicationsTest, RequestsInFlightAtOnceEachGetTheirOwnAnswer) {
    constexpr int REQUESTS = 16;
    // This answer stays back until Release() is called, which keeps one request open while the
    // others run.
    service.Answer("POST", "/wsmobile/v1/slow", Reply::Held(R"({"s":0})"));
    // Each path answers with its own number, so a reply handed to the wrong request shows up as a
    // wrong text.
    for (int i = 0; i < REQUESTS; ++i)
        service.Answer("POST", "/wsmobile/v1/r" + std::to_string(i), Reply{200, std::to_string(i)});
    const auto slow = PimComunications::POST("/slow", std::nullopt);
    std::vector<WebRequest> requests;
    for (int i = 0; i < REQUESTS; ++i)
        requests.push_back(PimComunications::POST("/r" + std::to_string(i), FormFields{{"i", std::to_string(i)}}));

    // Waits for the sixteen quick requests and leaves the slow one out. A client that worked
    // through its requests one by one would be stuck behind the slow one and never get here.
    ASSERT_TRUE(StepUntil(
        [&] { return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r.IsDone(); }); }));
    for (int i = 0; i < REQUESTS; ++i) EXPECT_EQ(requests[i].text(), std::to_string(i));
    EXPECT_FALSE(slow.IsDone());
    // A release before the server holds the slow one would be lost: it waits for the next.
    ASSERT_TRUE(StepUntil([&] { return service.RequestCount() == REQUESTS + 1u; }));
    service.Release();
    ASSERT_TRUE(Finish(slow));
    EXPECT_EQ(slow.text(), R"({"s":0})");
    // Sixteen quick requests and the slow one make 17, so none was sent twice.
    EXPECT_EQ(service.RequestCount(), REQUESTS + 1u);
}
