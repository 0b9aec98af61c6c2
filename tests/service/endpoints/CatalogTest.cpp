/*
 * Compares the catalogue and app-info replies with the seed file, which is parsed again here to
 * serve as the expected data. Texts and questions arrive in an envelope with a code and message,
 * whereas an app record arrives bare. The two families also fail differently: a missing catalogue
 * item has a JSON body, a missing app has none.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "platform/storage/FileReader.h"
#include "records/CatalogRecords.h"
#include "service/options/ServiceOptions.h"
#include "service/seed/SeedRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace Kelvo::Framework::Web;
using Testing::ServiceHarness;

class CatalogTest : public testing::Test {
protected:
    // Declared before client, because members are built in this order and the client is made from
    // the running service.
    ServiceHarness service;
    std::unique_ptr<Testing::HttpsClient> client = service.Client();
    // Expected values come from the default seed file, so rewording a text there needs no change
    // in these tests. value() stops the test at once if the seed can't be parsed.
    Service::Seed seed = Platform::Json::Read<Service::Seed>(
                             Platform::FileReader::ReadAll(Service::ServiceOptions::DefaultSeedFile()).bytes)
                             .value();
};

TEST_F(CatalogTest, TermsAndPrivacyComeInTheBaseLanguageEnglishAndFrench) {
    const auto terms = Testing::ReadReply<TermsData>(client->Get("/catalog/terms"));
    EXPECT_EQ(terms, (TermsData{400, "MSG_400", seed.terms.base, seed.terms.en, seed.terms.fr}));
    const auto privacy = Testing::ReadReply<PrivacyData>(client->Get("/catalog/privacy"));
    EXPECT_EQ(privacy, (PrivacyData{400, "MSG_400", seed.privacy.base, seed.privacy.en, seed.privacy.fr}));
}

TEST_F(CatalogTest, QuestionsComeWithTheirStatusInCatalogueOrder) {
    const auto questions = Testing::ReadReply<SecurityCuestionData>(client->Get("/catalog/question"));
    EXPECT_EQ(questions.s, 400);
    // ASSERT rather than EXPECT here and on the size, because the loop dereferences the list and
    // indexes it by the seed's count.
    ASSERT_TRUE(questions.cat_question);
    ASSERT_EQ(questions.cat_question->size(), seed.questions.size());
    for (std::size_t i = 0; i < seed.questions.size(); ++i) {
        EXPECT_EQ((*questions.cat_question)[i],
                  (QuestionData{seed.questions[i].id, seed.questions[i].question, seed.questions[i].status}));
    }
}

// The 401 is the code inside the JSON envelope; the HTTP status is 404.
TEST_F(CatalogTest, AnItemTheCatalogLacksIs401) {
    for (const char* path : {"/catalog/", "/catalog/rules", "/catalog/terms/en"}) {
        const auto reply = client->Get(path);
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(reply.body, R"({"s":401,"m":"MSG_401"})") << path;
    }
}

TEST_F(CatalogTest, AppInfoIsTheGamesRecordWithoutAnEnvelope) {
    const auto reply = client->Get("/appinfo/2/summary");
    const auto app = Testing::ReadReply<AppData>(reply);
    EXPECT_EQ(reply.body.find("\"s\""), std::string::npos);
    // Games are numbered from 1 in seed order, so game 2 is the entry at index 1.
    const Service::App& expected = seed.apps[1];
    EXPECT_EQ(app.id, "2");
    EXPECT_EQ(app.slug, expected.slug);
    EXPECT_EQ(app.title, expected.title);
    EXPECT_EQ(app.brief, expected.brief);
    // The seed holds a bare file name; the reply must turn it into a full address under /media/.
    // The icon repeats the same picture.
    EXPECT_EQ(app.imagename, service.BaseUrl() + "/media/" + expected.picture);
    EXPECT_EQ(app.icon, app.imagename);
    EXPECT_EQ(app.googleplay, expected.googleplay);
    EXPECT_EQ(app.appstore, expected.appstore);
    EXPECT_EQ(app.windows_store, expected.windows_store);
    EXPECT_EQ(app.apk, expected.apk);
    EXPECT_EQ(app.android_version, expected.android_version);
    EXPECT_EQ(app.ios_version, expected.ios_version);
    EXPECT_EQ(app.windows_version, expected.windows_version);
}

TEST_F(CatalogTest, AnAppTheCatalogLacksIs404WithAnEmptyBody) {
    // Covers an unknown id, ids that are not plain positive numbers, an empty id, and paths whose
    // last part is absent or not "summary".
    for (const char* path : {"/appinfo/99/summary", "/appinfo/abc/summary", "/appinfo/2", "/appinfo/2/details",
                             "/appinfo//summary", "/appinfo/-2/summary"}) {
        const auto reply = client->Get(path);
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(reply.body, "") << path;
    }
}

}  // namespace
