/*
 * Runs a flush of the save cache from the connection probe through the report to the reply, and
 * checks what is left in the file and in memory. The fixture stores two sessions for player 42 and
 * keeps the file's text, against which the tests compare both the request and the file afterwards.
 * Only a complete reply with status 200 and code 1000 may drop the sessions that were sent. The
 * last test uses a fixture without those saves, because there the file has to exist before the
 * cache first tries to read it.
 */
#include "UploadFixture.h"

#include "support/FailingReads.h"

#include <gmock/gmock.h>

using Testing::Reply;

class SessionUpload : public UploadFixture {
protected:
    void SetUp() override {
        LogIn("42");
        PimSaveCache::SaveGameSession(Session("42", "first"));
        PimSaveCache::SaveGameSession(Session("42", "second"));
        cached = *File("/sessionsCache_42.db");
    }
    std::string cached;
};

TEST_F(SessionUpload, AnAcceptedReportCarriesTheWholeCacheAndDropsIt) {
    service.Answer("POST", REPORT, {200, "{\"s\":1000,\"m\":\"MSG_1000\",\"processed\":2}"});
    PimSaveCache::FlushCache();
    // The icon is expected before a single frame has been stepped, so the flush has to switch it
    // on at once.
    EXPECT_TRUE(IconOn());
    Settle();
    EXPECT_FALSE(IconOn());
    const auto reports = RequestsTo(REPORT);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(FormValue(reports[0].body, "game_sessions"), cached);
    // An ampersand inside the value would be escaped as %26, so a bare one could only separate a
    // second field.
    EXPECT_EQ(reports[0].body.find('&'), std::string::npos);  // the one field
    EXPECT_FALSE(File("/sessionsCache_42.db"));
    EXPECT_TRUE(PimSaveCache::sessionsCache().empty());
}

TEST_F(SessionUpload, WithoutAConnectionTheIconFlashesAndNothingChanges) {
    // The probe decides whether there is a connection, and an error status from it counts as none.
    probe.Answer("GET", "/", {503, "", "text/plain"});
    PimSaveCache::FlushCache();
    EXPECT_TRUE(IconOn());
    Settle();
    EXPECT_FALSE(IconOn());
    EXPECT_TRUE(RequestsTo(REPORT).empty());
    EXPECT_EQ(File("/sessionsCache_42.db"), cached);
}

TEST_F(SessionUpload, AProbeThatNeverAnswersEndsTheFlushAfterFiveSeconds) {
    probe.Answer("GET", "/", Reply::Held());
    PimSaveCache::FlushCache();
    ASSERT_TRUE(StepUntil([&] { return probe.RequestCount() == 1; }));
    // Twelve frames of half a second make six seconds, just past the limit of five.
    Frames(12, 0.5f);
    EXPECT_FALSE(IconOn());
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
    EXPECT_TRUE(RequestsTo(REPORT).empty());
    EXPECT_EQ(File("/sessionsCache_42.db"), cached);
    // Released only after the expectations, which shows that the flush ended by its own time limit
    // and not through a late reply.
    probe.Release();
}

TEST_F(SessionUpload, AnyReplyButAcceptanceKeepsEverythingForTheNextFlush) {
    const Reply replies[] = {
        {200, "{\"s\":1001,\"m\":\"MSG_1001\"}"},
        {200, "<html><body>Bad gateway</body></html>", "text/html"},
        {200, ""},
        {500, "{\"s\":1000}"},  // an error status is no acceptance, whatever its body says
        Reply::CutShort("{\"s\":1000,\"m\":\"MSG_1000\"}"),
    };
    // Each round sends the same cache again, so a round that dropped or altered anything would
    // also spoil the ones after it.
    for (const auto& reply : replies) {
        service.Answer("POST", REPORT, reply);
        PimSaveCache::FlushCache();
        Settle();
        EXPECT_FALSE(IconOn()) << reply.body;
        EXPECT_EQ(File("/sessionsCache_42.db"), cached) << reply.body;
        EXPECT_EQ(PimSaveCache::sessionsCache().count(), 2u) << reply.body;
    }
    const auto reports = RequestsTo(REPORT);
    ASSERT_EQ(reports.size(), std::size(replies));
    for (const auto& r : reports) EXPECT_EQ(FormValue(r.body, "game_sessions"), cached);
}

TEST_F(SessionUpload, ASessionSavedWhileTheReportIsInFlightIsKept) {
    service.Answer("POST", REPORT, Reply::Held("{\"s\":1000,\"m\":\"MSG_1000\"}"));
    PimSaveCache::FlushCache();
    // Once the request has arrived its content is fixed, so the session saved next cannot be part
    // of it and must survive the acceptance.
    StepUntil([&] { return !RequestsTo(REPORT).empty(); });
    PimSaveCache::SaveGameSession(Session("42", "played meanwhile"));
    service.Release();
    Settle();
    const auto rest = KelvoSerialization::FromJson<ReportSessionsData>(File("/sessionsCache_42.db").value()).value();
    ASSERT_EQ(rest.game_sessions.size(), 1u);
    EXPECT_EQ(rest.game_sessions[0].game_info->front(), "played meanwhile");
    EXPECT_EQ(PimSaveCache::sessionsCache().count(), 1u);
}

class UnreadCacheUpload : public UploadFixture {};

TEST_F(UnreadCacheUpload, AnAcceptedReportDeletesNoCacheFileThatCouldNotBeRead) {
    LogIn("42");
    Put("/sessionsCache_42.db",
        KelvoSerialization::ToJson(ReportSessionsData{{Session("42", "first"), Session("42", "second")}}));
    const auto cached = *File("/sessionsCache_42.db");
    // From here reads of this file fail, so the cache cannot learn of "first" and "second" when it
    // saves "third". Accepting the report must then leave the file alone, since it holds sessions
    // that were never sent.
    engine.storage().SetFaultPoint(Testing::FailingReads("/sessionsCache_42.db", -1));
    PimSaveCache::SaveGameSession(Session("42", "third"));
    service.Answer("POST", REPORT, {200, "{\"s\":1000,\"m\":\"MSG_1000\"}"});
    PimSaveCache::FlushCache();
    Settle();
    ASSERT_EQ(RequestsTo(REPORT).size(), 1u);
    engine.storage().SetFaultPoint({});
    EXPECT_EQ(File("/sessionsCache_42.db"), cached);  // first and second wait for the next flush

    PimSaveCache::FlushCache();
    Settle();
    const auto reports = RequestsTo(REPORT);
    ASSERT_EQ(reports.size(), 2u);
    // With reads working again, the second report carries exactly the two stored sessions, and its
    // acceptance may delete the file.
    EXPECT_EQ(FormValue(reports[1].body, "game_sessions"), cached);
    EXPECT_FALSE(File("/sessionsCache_42.db"));
}
