/*
 * Sends login, registration and catalogue requests through PimComunications, the way the app does,
 * and has the fixture's Finish turn each one into the text of its reply. KelvoSerialization then
 * parses that text into the record the app would read, whose s holds the result code.
 */
#include "core/KelvoSerialization.h"
#include "harness/AppClientFixture.h"
#include "records/CatalogRecords.h"
#include "records/PlayerRecords.h"
#include "web/PimComunications.h"

#include <gtest/gtest.h>

namespace {

using Kelvo::Framework::Managers::FormFields;
using Kelvo::Framework::Managers::PimComunications;
using Kelvo::Framework::Utils::KelvoSerialization;
using namespace Kelvo::Framework::Web;

using AppClientTest = Testing::AppClientFixture;

TEST_F(AppClientTest, TheAppsClientLogsInOverVerifiedTls) {
    const auto reply = KelvoSerialization::FromJson<UserLoginData>(
        Finish(PimComunications::POST("/user/session", FormFields{{"us", "demo"}, {"ps", "demo-pim-2024"}})));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->s, 200);
    EXPECT_EQ(reply->player_data.value().username, "demo");
}

TEST_F(AppClientTest, WhatTheAppsEncoderSendsIsWhatTheServiceStores) {
    // In a form body an unescaped + would arrive as a space and an unescaped & would end the
    // field.
    const std::string name = "Ana María+1 & \"Zoë\"";
    const FormFields form = {{"us", name},  {"psa", "p+ss&w=rd ñ"},  {"psb", "p+ss&w=rd ñ"},
                             {"qs", "3"},   {"aw", "Señor Bigotes"}, {"ed", "7"},
                             {"pp", "True"}};
    const auto registered =
        KelvoSerialization::FromJson<UserRegistrationData>(Finish(PimComunications::POST("/user/register", form)));
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->s, 300);
    EXPECT_EQ(registered->player_data.value().username, name);
    // The password is not compared in the registration reply, so a second request shows that the
    // same text logs in.
    const auto login = KelvoSerialization::FromJson<UserLoginData>(
        Finish(PimComunications::POST("/user/session", FormFields{{"us", name}, {"ps", "p+ss&w=rd ñ"}})));
    EXPECT_EQ(login.value().s, 200);
}

TEST_F(AppClientTest, TheAppsClientReadsTheCatalog) {
    const auto questions =
        KelvoSerialization::FromJson<SecurityCuestionData>(Finish(PimComunications::GET("/catalog/question")));
    ASSERT_TRUE(questions);
    // This 400 is the record's own result code, not an HTTP status.
    EXPECT_EQ(questions->s, 400);
    EXPECT_EQ(questions->cat_question.value().size(), 4u);
}

}  // namespace
