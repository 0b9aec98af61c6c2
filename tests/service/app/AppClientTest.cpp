/*
 * Drives PimComunications against a running service to check that both sides agree on TLS, form
 * encoding and JSON records. The fixture writes the service's ports, token and CA file into the
 * app's configuration, and Finish() steps the engine until a reply is in.
 */
#include "core/KelvoSerialization.h"
#include "harness/ServiceHarness.h"
#include "records/CatalogRecords.h"
#include "records/PlayerRecords.h"
#include "support/EngineFixture.h"
#include "support/NetworkSteps.h"
#include "web/PimComunications.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Kelvo::Framework::Managers::FormFields;
using Kelvo::Framework::Managers::PimComunications;
using Kelvo::Framework::Utils::KelvoSerialization;
using namespace Kelvo::Framework::Web;

// Made before the engine so that it goes after it: the app's client closes its
// connections first, and the service stops without waiting for idle ones.
struct ServiceFirst {
    Testing::ServiceHarness service;
};

// The app's own service client, as the app configures it, against the service.
class AppClientTest : public ServiceFirst, public Testing::EngineFixture {
protected:
    // Both bases exist by now, so the service can be asked for its ports and resourceDir can be
    // filled.
    AppClientTest() {
        const std::string host = "127.0.0.1:" + std::to_string(service.Service().port());
        std::filesystem::create_directories(resourceDir.path() / "config");
        // The stream is a temporary: the file is flushed and closed at the end of this statement.
        std::ofstream(resourceDir.path() / "config" / "service.json")
            << R"({"developmentHost":")" << host << R"(","productionHost":")" << host
            << R"(","probeUrl":"http://127.0.0.1:)" << service.Service().probePort() << R"(/","appToken":")"
            << Testing::ServiceHarness::TOKEN << R"(","caFile":")" << service.CaFile() << R"("})";
    }
    std::string Finish(const Platform::Http::WebRequest& request) {
        // EXPECT is used because ASSERT returns without a value and would not compile in a
        // function that returns a string.
        EXPECT_TRUE(Testing::StepUntil(engine, [&] { return request.IsDone(); }));
        EXPECT_EQ(request.error(), "");
        return request.text();
    }
};

TEST_F(AppClientTest, TheAppsClientLogsInOverVerifiedTls) {
    const auto reply = KelvoSerialization::FromJson<UserLoginData>(
        Finish(PimComunications::POST("/user/session", FormFields{{"us", "demo"}, {"ps", "demo-pim-2024"}})));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->s, 200);
    EXPECT_EQ(reply->player_data.value().username, "demo");
}

TEST_F(AppClientTest, WhatTheAppsEncoderSendsIsWhatTheServiceStores) {
    const std::string name = "Ana María+1 & \"Zoë\"";
    // In a URL-encoded body an unescaped + reads as a space and & starts a new field, so
    // "p+ss&w=rd ñ" would arrive as "p ss" plus a field named w.
    const FormFields form = {{"us", name},  {"psa", "p+ss&w=rd ñ"},  {"psb", "p+ss&w=rd ñ"},
                             {"qs", "3"},   {"aw", "Señor Bigotes"}, {"ed", "7"},
                             {"pp", "True"}};
    const auto registered =
        KelvoSerialization::FromJson<UserRegistrationData>(Finish(PimComunications::POST("/user/register", form)));
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->s, 300);
    EXPECT_EQ(registered->player_data.value().username, name);
    // The name was compared with the typed text above; the password can be checked only by logging
    // in with it.
    const auto login = KelvoSerialization::FromJson<UserLoginData>(
        Finish(PimComunications::POST("/user/session", FormFields{{"us", name}, {"ps", "p+ss&w=rd ñ"}})));
    EXPECT_EQ(login.value().s, 200);
}

TEST_F(AppClientTest, TheAppsClientReadsTheCatalog) {
    const auto questions =
        KelvoSerialization::FromJson<SecurityCuestionData>(Finish(PimComunications::GET("/catalog/question")));
    ASSERT_TRUE(questions);
    EXPECT_EQ(questions->s, 400);
    EXPECT_EQ(questions->cat_question.value().size(), 4u);
}

}  // namespace
