/*
 * Checks the downloads of terms, privacy notice and security questions, and of the app summary
 * that is not cached. A test sets the service's reply, calls PimApp and lets the requests settle;
 * it then compares what the callback received, what PimCache holds and what was logged. A reply
 * that reads as the record replaces the cached copy, a failed or unreadable one falls back to that
 * copy, and without a copy the caller gets an empty record.
 */
#include "CatalogFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Reply;
using TermsData = Kelvo::Framework::Web::TermsData;
using PrivacyData = Kelvo::Framework::Web::PrivacyData;
using SecurityCuestionData = Kelvo::Framework::Web::SecurityCuestionData;
using AppData = Kelvo::Framework::Web::AppData;

namespace {

// Each language has a different text, so a field filled from the wrong key would be noticed.
constexpr const char* GOOD_TERMS =
    R"({"s":400,"m":"MSG_400","terms":"Términos","terms_en":"Terms","terms_fr":"Conditions"})";
constexpr const char* GOOD_PRIVACY =
    R"({"s":400,"m":"MSG_400","privacy":"Aviso","privacy_en":"Notice","privacy_fr":"Avis"})";

// Builds the record that GOOD_TERMS should read as; its status and message must stay the same as
// in that text.
TermsData Terms(std::string base, std::string en, std::string fr) {
    TermsData t;
    t.s = 400;
    t.m = "MSG_400";
    t.terms = std::move(base);
    t.terms_en = std::move(en);
    t.terms_fr = std::move(fr);
    return t;
}

}  // namespace

// Collects each record a callback delivers, so tests can check both how often it was called and
// what it got.
class CatalogDownload : public CatalogFixture {
protected:
    std::vector<TermsData> terms;
    std::vector<PrivacyData> privacy;
    std::vector<SecurityCuestionData> questions;

    void FetchTerms() {
        app->GetTerms([this](const TermsData& t) { terms.push_back(t); });
        Settle();
    }
    void FetchPrivacy() {
        app->GetPrivacyPolicy([this](const PrivacyData& p) { privacy.push_back(p); });
        Settle();
    }
};

// The fixture's base is fully built when this constructor runs, so the connection is cut before
// the test's first request.
class CatalogOffline : public CatalogDownload {
protected:
    CatalogOffline() { GoOffline(); }
};

TEST_F(CatalogOffline, AFirstStartWithoutAConnectionGetsAnEmptyRecord) {
    FetchTerms();
    EXPECT_THAT(terms, ElementsAre(TermsData{}));
    // Being offline takes the failed request's path, which logs its own line before the fallback
    // is named.
    EXPECT_THAT(log.Texts(), ElementsAre("Entra en error != null", "Using a clear version for Terms."));
}

TEST_F(CatalogOffline, ACachedCopyThatDoesNotReadGivesAnEmptyRecordAndIsNamed) {
    // HTML, an object cut inside a string, valid JSON that is not an object, and a blank text:
    // each must fail to read and still give the caller a record.
    for (const char* broken : {"<html><body>502</body></html>", "{\"s\":400,\"terms\":\"cut", "[1,2]", " "}) {
        SCOPED_TRACE(broken);
        PimCache::SetString("Terms", broken);
        terms.clear();
        // Cleared on each pass so that the indexes below count this pass's lines: 0 is the failed
        // request, 1 the warning about the copy.
        log.Clear();
        FetchTerms();
        EXPECT_THAT(terms, ElementsAre(TermsData{}));
        EXPECT_TRUE(log.Contains("Using a clear version for Terms."));
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines()[1].level, Platform::LogLevel::Warning);
        EXPECT_THAT(log.Lines()[1].text, ::testing::StartsWith("The cached copy of Terms does not read: "));
        EXPECT_EQ(PimCache::GetString("Terms", ""), broken);  // left for the next good download to replace
    }
}

TEST_F(CatalogDownload, AGoodReplyIsStoredAsReceivedAndServesTheNextOfflineCall) {
    const std::string body = std::string(" ") + GOOD_PRIVACY + "\n";  // kept byte for byte, blanks too
    service.Answer("GET", PRIVACY, {200, body});
    FetchPrivacy();
    EXPECT_EQ(PimCache::GetString("PrivacyPolicy", ""), body);
    EXPECT_THAT(log.Texts(), ElementsAre("Privacy Policy updated from server."));

    log.Clear();
    service.Answer("GET", PRIVACY, {503, "down"});
    FetchPrivacy();
    ASSERT_EQ(privacy.size(), 2u);
    // The record read back from the stored text equals the one read from the reply.
    EXPECT_EQ(privacy[1], privacy[0]);
    EXPECT_EQ(privacy[1].privacy_fr, "Avis");
    EXPECT_THAT(log.Texts(), ElementsAre("Using cached version for Privacy Policy."));
}

TEST_F(CatalogDownload, AServiceRefusalThatReadsAsTheRecordIsCachedAndPassedOn) {
    // The refusal is in the body while the HTTP status is 200. What decides about caching is
    // whether the body reads as the record, not the value of its s field.
    service.Answer("GET", TERMS, {200, R"({"s":401,"m":"MSG_401"})"});
    FetchTerms();
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].s, 401);
    EXPECT_EQ(PimCache::GetString("Terms", ""), R"({"s":401,"m":"MSG_401"})");
}

// The mend: only a body that reads as the record replaces the last good copy; anything
// else leaves it in place, is logged, and the caller gets that copy.
TEST_F(CatalogDownload, AReplyThatDoesNotReadLeavesTheLastGoodCopyInPlace) {
    // A good copy has to be stored first, so that there is something the bad replies could
    // overwrite.
    service.Answer("GET", TERMS, {200, GOOD_TERMS});
    FetchTerms();
    // Among these, the 40-byte cut ends inside the first text, after "Término", because é takes
    // two bytes in UTF-8. "[]" and "null" are valid JSON but not a record.
    const Reply unreadable[] = {
        {200, ""},
        {200, "<!DOCTYPE html><html><body>Service Unavailable</body></html>", "text/html"},
        {200, std::string(GOOD_TERMS).substr(0, 40)},
        {200, R"({"s":"four hundred"})"},
        {200, "[]"},
        {200, "null"},
    };
    for (const auto& reply : unreadable) {
        SCOPED_TRACE(reply.body);
        service.Answer("GET", TERMS, reply);
        terms.clear();
        log.Clear();
        FetchTerms();
        EXPECT_EQ(PimCache::GetString("Terms", ""), GOOD_TERMS);
        EXPECT_THAT(terms, ElementsAre(Terms("Términos", "Terms", "Conditions")));
        // Exactly two lines: the warning that the reply was refused, then the use of the copy. The
        // request itself succeeded, so its error line must not appear.
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0].level, Platform::LogLevel::Warning);
        EXPECT_THAT(log.Lines()[0].text,
                    ::testing::StartsWith("The reply for Terms does not read, the last good copy stays: "));
        EXPECT_EQ(log.Lines()[1].text, "Using cached version for Terms.");
    }
}

TEST_F(CatalogDownload, AReplyCutShortIsAFailedRequestAndTheCopyServes) {
    service.Answer("GET", TERMS, {200, GOOD_TERMS});
    FetchTerms();
    // The body would read if it arrived whole, so this shows that an incomplete transfer is
    // refused before its content counts.
    service.Answer("GET", TERMS, Reply::CutShort(R"({"s":400,"terms":"nuevo y largo, muy largo"})"));
    FetchTerms();
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(terms[1].terms, "Términos");
    EXPECT_EQ(PimCache::GetString("Terms", ""), GOOD_TERMS);
    EXPECT_TRUE(log.Contains("Entra en error != null"));
}

TEST_F(CatalogDownload, AHugeReplyThatReadsIsTakenWhole) {
    const std::string text(8 * 1024 * 1024, 'a');
    // The text is 8,388,608 bytes, and the 34 bytes of JSON around it make a body of 8,388,642,
    // which must be stored to the last byte.
    const std::string body = R"({"s":400,"m":"MSG_400","terms":")" + text + "\"}";
    service.Answer("GET", TERMS, {200, body});
    FetchTerms();
    ASSERT_EQ(terms.size(), 1u);
    // Comparing sizes keeps a failure from printing megabytes of text.
    EXPECT_EQ(terms[0].terms.size(), text.size());
    EXPECT_EQ(PimCache::GetString("Terms", "").size(), body.size());
}

TEST_F(CatalogDownload, WithoutACallbackTheCacheIsStillRefreshed) {
    service.Answer("GET", QUESTIONS,
                   {200, R"({"s":400,"m":"MSG_400","cat_question":[{"id":"1","question":"¿Mamá?","status":"1"}]})"});
    // A null callback is allowed: the download still runs and stores its reply.
    app->GetSecurityQuestions(nullptr);
    Settle();
    EXPECT_THAT(PimCache::GetString("SecurityQuestion", ""), ::testing::HasSubstr("¿Mamá?"));
    EXPECT_THAT(log.Texts(), ElementsAre("Security questions updated from server."));
}

TEST_F(CatalogDownload, DownloadsRunSideBySideAndEachCallbackIsCalledOnce) {
    // This reply is held back until Release, which keeps one download open while the others
    // finish.
    service.Answer("GET", TERMS, Reply::Held(GOOD_TERMS));
    service.Answer("GET", PRIVACY, {200, GOOD_PRIVACY});
    service.Answer("GET", QUESTIONS, {404, R"({"s":401,"m":"MSG_401"})"});
    app->GetTerms([this](const TermsData& t) { terms.push_back(t); });
    app->GetPrivacyPolicy([this](const PrivacyData& p) { privacy.push_back(p); });
    app->GetSecurityQuestions([this](const SecurityCuestionData& q) { questions.push_back(q); });
    // Waiting for three requests makes sure the terms request has reached the service, so the
    // missing terms callback below means it is held and not merely unsent.
    ASSERT_TRUE(StepUntil([&] { return privacy.size() == 1 && questions.size() == 1 && service.RequestCount() == 3; }));
    EXPECT_TRUE(terms.empty());
    EXPECT_THAT(questions, ElementsAre(SecurityCuestionData{}));  // an HTTP error, and no copy yet
    service.Release();
    // Settling after the release gives a repeated callback the chance to show up in the counts.
    Settle();
    EXPECT_EQ(terms.size(), 1u);
    EXPECT_EQ(privacy.size(), 1u);
    EXPECT_EQ(questions.size(), 1u);
}

class CatalogQuiet : public CatalogFixture {
protected:
    // Passes false to the fixture to run with debug off.
    CatalogQuiet() : CatalogFixture(false) {}
};

TEST_F(CatalogQuiet, WithDebugOffOnlyTheTermsErrorPathWrites) {
    service.Answer("GET", TERMS, {200, GOOD_TERMS});
    service.Answer("GET", PRIVACY, {200, GOOD_PRIVACY});
    service.Answer("GET", QUESTIONS, {200, R"({"s":400,"m":"MSG_400","cat_question":[]})"});
    const auto fetchAll = [this] {
        app->GetTerms(nullptr);
        app->GetPrivacyPolicy(nullptr);
        app->GetSecurityQuestions(nullptr);
        Settle();
    };
    fetchAll();
    EXPECT_THAT(log.Texts(), IsEmpty());
    // The first round has stored a copy of all three, so this round goes through the failure path
    // with something to fall back on.
    for (const char* path : {TERMS, PRIVACY, QUESTIONS}) service.Answer("GET", path, {500, ""});
    fetchAll();
    // Terms alone writes its error line whatever debug says; the fallback lines stay silent.
    EXPECT_THAT(log.Texts(), ElementsAre("Entra en error != null"));
}

// An answer is an optional record, so "called with nothing" can be told apart from "not called",
// which leaves the vector empty.
class AppInfo : public CatalogFixture {
protected:
    std::vector<std::optional<AppData>> answers;
    void Fetch(int id) {
        app->GetAppInfo(id, [this](const std::optional<AppData>& a) { answers.push_back(a); });
        Settle();
    }
};

TEST_F(AppInfo, AsksForTheAppByItsNumberAndIsNeverCached) {
    service.Answer("GET", "/wsmobile/v1/appinfo/42/summary",
                   {200, R"({"id":"42","slug":"sonidos","title":"Sonidos"})"});
    Fetch(42);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[0]->slug, "sonidos");
    EXPECT_EQ(service.Requests().back().target, "/wsmobile/v1/appinfo/42/summary");
    // The whole cache is checked, so a copy stored under any key would fail the test.
    EXPECT_THAT(PimCache::cacheDiactionary(), IsEmpty());
}

TEST_F(AppInfo, AnEmptyOrUnreadableReplyGivesNoRecord) {
    service.Answer("GET", "/wsmobile/v1/appinfo/7/summary", {200, "<html>oops</html>", "text/html"});
    Fetch(7);
    Fetch(8);  // 404 with an empty body
    // Both failures still call back once each, with no record.
    EXPECT_THAT(answers, ElementsAre(std::nullopt, std::nullopt));
}

class AppInfoOffline : public AppInfo {
protected:
    AppInfoOffline() { GoOffline(); }
};

TEST_F(AppInfoOffline, WithoutAConnectionTheAnswerIsNone) {
    Fetch(42);
    // Offline the callback is called as well, so a caller waiting for the answer is not left
    // hanging.
    EXPECT_THAT(answers, ElementsAre(std::nullopt));
}
