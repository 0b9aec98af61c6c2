/*
 * Runs the Internet check against local servers and compares which callback ran, what was logged
 * and which requests arrived. A test usually prepares the probe server's reply, starts the check
 * as a task on a host object and steps the engine until that task is done. Two servers are
 * watched: the probe must reach its own and leave the service's alone. The callbacks and log lines
 * are compared in full order, so a repeated or extra one fails as well.
 */
#include "web/PimComunications.h"

#include "WebFixture.h"
#include "support/server/RefusingPort.h"

#include <gmock/gmock.h>

using namespace Kelvo::Framework::Managers;
using Platform::LogLevel;
using ::testing::ElementsAre;
using Testing::LogCapture;
using Testing::Reply;
using ::testing::StartsWith;

namespace {

// Adds nothing to Behaviour; the tests only need a component on which to start tasks.
class ProbeHost : public Platform::Behaviour {};

}  // namespace

class ProbeTest : public WebTesting::WebFixture {
protected:
    ProbeHost& host = engine.CreateObject("host").AddComponent<ProbeHost>();
    std::vector<std::string> calls;

    // Both callbacks write to one list, so a single expected entry also proves that the other
    // callback did not run. They capture the fixture, which must outlive the task.
    Platform::TaskHandle StartProbe() {
        return host.StartTask(PimComunications::CheckInternetConnection([this] { calls.push_back("ok"); },
                                                                        [this] { calls.push_back("none"); }));
    }
    bool Finish(const Platform::TaskHandle& probeTask) {
        return StepUntil([&] { return probeTask.IsDone(); });
    }
};

// The parameter is the HTTP status with which the probe server replies.
class ProbeConnected : public ProbeTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProbeConnected, AnyReplyWithoutAnErrorMeansConnected) {
    probe.Answer("GET", "/", Reply{GetParam(), "<html>anything</html>", "text/html"});
    ASSERT_TRUE(Finish(StartProbe()));
    EXPECT_THAT(calls, ElementsAre("ok"));
    EXPECT_THAT(log.Lines(), ElementsAre(LogCapture::Line{LogLevel::Info, "Checking Internet connection..."},
                                         LogCapture::Line{LogLevel::Info, "Internet connection found!"}));
    // A plain GET of the probe URL: no token, no form, nothing of ours.
    const auto seen = probe.Requests();
    // Exactly one request, also for the 301: the redirect status itself already counts as
    // connected.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/");
    EXPECT_THAT(seen[0].HeaderNames(), ElementsAre("Host"));
    EXPECT_EQ(service.RequestCount(), 0u);
}

// Covers success and redirect statuses up to 399, the last one below the HTTP error range.
INSTANTIATE_TEST_SUITE_P(Statuses, ProbeConnected, ::testing::Values(200, 204, 301, 399));

// As --offline runs it: the line says that no service was asked, not which port refused.
TEST_F(ProbeTest, WithoutAServiceItAsksNothingAndFindsNoConnection) {
    PimComunications::UseSettings(PimComunications::Settings().Offline());
    ASSERT_TRUE(Finish(StartProbe()));
    EXPECT_THAT(calls, ElementsAre("none"));
    EXPECT_THAT(log.Lines(), ElementsAre(LogCapture::Line{LogLevel::Info, "Checking Internet connection..."},
                                         LogCapture::Line{LogLevel::Error,
                                                          "Internet connection error: No URL to send "
                                                          "the request to"}));
    // The probe server is running and could have replied, so a count of 0 shows that the check
    // ended before sending anything.
    EXPECT_EQ(probe.RequestCount(), 0u);
}

TEST_F(ProbeTest, AnErrorStatusMeansNoConnection) {
    // The log line carries the status and its standard phrase, not the body "busy".
    probe.Answer("GET", "/", Reply{503, "busy", "text/plain"});
    ASSERT_TRUE(Finish(StartProbe()));
    EXPECT_THAT(calls, ElementsAre("none"));
    EXPECT_THAT(log.Lines(),
                ElementsAre(LogCapture::Line{LogLevel::Info, "Checking Internet connection..."},
                            LogCapture::Line{LogLevel::Error, "Internet connection error: 503 Service Unavailable"}));
}

TEST_F(ProbeTest, NoServerMeansNoConnectionWithTheTransportsMessage) {
    // Lives to the end of the test because the probe URL written below uses its port. The service
    // hosts stay valid, so only the probe can fail.
    const Testing::RefusingPort refusing;
    WriteServiceSettings(service.HostAndPort(), service.HostAndPort(),
                         "http://127.0.0.1:" + std::to_string(refusing.port()) + "/", TOKEN,
                         Testing::TestHttpServer::CaFile());
    ASSERT_TRUE(Finish(StartProbe()));
    EXPECT_THAT(calls, ElementsAre("none"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
    // Only the beginning is compared, as the rest holds the port and the transport's own wording.
    EXPECT_THAT(log.Lines()[1].text, StartsWith("Internet connection error: Failed to connect to 127.0.0.1 port"));
}

TEST_F(ProbeTest, WithoutDebugTheProbeWritesNothingAndEmptyCallbacksAreSkipped) {
    app.debug = false;
    probe.Answer("GET", "/", Reply{200, "up", "text/plain"});
    ASSERT_TRUE(Finish(StartProbe()));
    // A check with two empty callbacks must still run to its end. The list keeps its single "ok"
    // from the first check.
    ASSERT_TRUE(Finish(host.StartTask(PimComunications::CheckInternetConnection({}, {}))));
    EXPECT_THAT(calls, ElementsAre("ok"));
    EXPECT_TRUE(log.Lines().empty());
    // With no log and no callback, the second request is the only trace that the second check took
    // place.
    EXPECT_EQ(probe.RequestCount(), 2u);
}

TEST_F(ProbeTest, AProbeThatNeverAnswersIsAbandonedAfterFiveSecondsOfGameTimeAsNoConnection) {
    probe.Answer("GET", "/", Reply::Held("late"));
    const auto probeTask = StartProbe();
    // Waits until the request has arrived, so that the time stepped below is spent waiting for the
    // reply.
    ASSERT_TRUE(StepUntil([&] { return probe.RequestCount() == 1; }));
    Frames(10, 0.5f);  // exactly 5.0 s: still waiting
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(probeTask.IsDone());
    // Brings the stepped time to 6.0 s. The limit must be passed, not just reached, for the check
    // to give up.
    Frames(2, 0.5f);
    EXPECT_TRUE(probeTask.IsDone());
    EXPECT_THAT(calls, ElementsAre("none"));
    EXPECT_EQ(log.Lines().back(), (LogCapture::Line{LogLevel::Error, "Internet connection error: Request aborted"}));
    // Released only after the checks, so the outcome above cannot come from the late reply.
    probe.Release();
}
