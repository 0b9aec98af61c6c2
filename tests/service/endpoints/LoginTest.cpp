/*
 * Drives the /user/session endpoint over HTTPS and checks the code a sign-in gets. Requests carry
 * the name in us and the password in ps, and apart from one test of the full reply the tests look
 * at the s code alone: 200 for a match, 201 for a blocked name, 202 for an absent field, 203 for a
 * mismatch. The service counts failures for each name, so the order of attempts and clock steps
 * within a test decides the result. Time passes by moving the harness clock, not by waiting.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/PlayerRecords.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Kelvo::Framework::Web::UserLoginData;
using Testing::Fields;
using Testing::ServiceHarness;

class LoginTest : public testing::Test {
protected:
    // Returns the code from the reply's JSON, which is separate from the HTTP status that
    // client->Post also reports.
    int Login(const Fields& fields) {
        return Testing::ReadReply<UserLoginData>(client->Post("/user/session", fields)).s;
    }
    int Login(const std::string& name, const std::string& password) { return Login({{"us", name}, {"ps", password}}); }

    ServiceHarness service;
    // Made from service, so it has to be declared after it: members are initialised in this order
    // and destroyed in reverse, so the client goes first.
    std::unique_ptr<Testing::HttpsClient> client = service.Client();
};

TEST_F(LoginTest, RightPasswordAnswersThePlayerWithoutAnyPassword) {
    const auto reply = client->Post("/user/session", {{"us", "demo"}, {"ps", "demo-pim-2024"}});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "application/json");
    // The id is looked up rather than assumed. The comparison below covers the whole body, so
    // field order and numbers written as strings count too.
    const std::string id = std::to_string(service.QueryNumber("SELECT id FROM players WHERE username = 'demo';"));
    EXPECT_EQ(reply.body, R"({"s":200,"m":"MSG_200","player_data":{"id":")" + id +
                              R"(","username":"demo","password":"","avatar":"",)"
                              R"("edad":"6","status":"1"}})");
}

struct LoginCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold just
    // letters, digits and underscores.
    const char* name;
    Fields fields;
    int code;
};

class LoginCodeTest : public LoginTest, public testing::WithParamInterface<LoginCase> {};

TEST_P(LoginCodeTest, AnswersTheCode) { EXPECT_EQ(Login(GetParam().fields), GetParam().code); }

INSTANTIATE_TEST_SUITE_P(
    Codes, LoginCodeTest,
    testing::Values(LoginCase{"OtherLetterCase", {{"us", "DeMo"}, {"ps", "demo-pim-2024"}}, 200},
                    LoginCase{"WrongPassword", {{"us", "demo"}, {"ps", "demo-pim-2023"}}, 203},
                    LoginCase{"PasswordInOtherCase", {{"us", "demo"}, {"ps", "DEMO-PIM-2024"}}, 203},
                    LoginCase{"UnknownName", {{"us", "nobody"}, {"ps", "demo-pim-2024"}}, 203},
                    LoginCase{"EmptyPassword", {{"us", "demo"}, {"ps", ""}}, 203},
                    LoginCase{"EmptyName", {{"us", ""}, {"ps", "demo-pim-2024"}}, 203},
                    LoginCase{"NameNotUtf8", {{"us", "dem\xef"}, {"ps", "demo-pim-2024"}}, 203},
                    LoginCase{"LongName", {{"us", std::string(40 * 1024, 'd')}, {"ps", "x"}}, 203},
                    LoginCase{"LongPassword", {{"us", "demo"}, {"ps", std::string(40 * 1024, 'p')}}, 203},
                    LoginCase{"NoPasswordField", {{"us", "demo"}}, 202},
                    LoginCase{"NoNameField", {{"ps", "demo-pim-2024"}}, 202}, LoginCase{"NoFields", {}, 202}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginTest, ANameLogsInInAnyLetterCaseOfItsAlphabet) {
    // Straße and STRASSE differ in length, so matching them takes full case folding; comparing
    // letter by letter would fail.
    for (const auto& [registered, typed] : std::vector<std::pair<std::string, std::string>>{
             {"Марко", "мАРКО"}, {"Олена Коваль", "ОЛЕНА КОВАЛЬ"}, {"Straße", "STRASSE"}}) {
        ASSERT_EQ(client->Post("/user/register", Testing::RegistrationForm(registered, "pass-1234", "1", "Ana")).status,
                  200);
        EXPECT_EQ(Login(typed, "pass-1234"), 200) << typed;
    }
}

TEST_F(LoginTest, RepeatedWrongPasswordsBlockTheNameForAWhile) {
    // Attempts 1 to 4 are told the password is wrong. The fifth reaches the limit and is itself
    // answered 201.
    for (int attempt = 1; attempt < 5; ++attempt) EXPECT_EQ(Login("demo", "guess"), 203) << attempt;
    EXPECT_EQ(Login("demo", "guess"), 201);
    EXPECT_EQ(Login("demo", "demo-pim-2024"), 201);
    EXPECT_EQ(Login("DEMO", "demo-pim-2024"), 201);

    // The block lasts 900 seconds: at 899 the right password is still refused, at 900 it works.
    // The refused try in between does not prolong the block.
    service.Clock().Advance(15 * 60 - 1);
    EXPECT_EQ(Login("demo", "demo-pim-2024"), 201);
    service.Clock().Advance(1);
    EXPECT_EQ(Login("demo", "demo-pim-2024"), 200);
}

TEST_F(LoginTest, ASuccessStartsTheCountAgain) {
    for (int attempt = 0; attempt < 4; ++attempt) EXPECT_EQ(Login("demo", "guess"), 203);
    EXPECT_EQ(Login("demo", "demo-pim-2024"), 200);
    // Had the success not cleared the count, the first of these would be the fifth failure and
    // answer 201.
    for (int attempt = 0; attempt < 4; ++attempt) EXPECT_EQ(Login("demo", "guess"), 203);
    EXPECT_EQ(Login("demo", "demo-pim-2024"), 200);
}

TEST_F(LoginTest, FailuresOlderThanABlockPeriodAreForgotten) {
    for (int attempt = 0; attempt < 4; ++attempt) EXPECT_EQ(Login("demo", "guess"), 203);
    service.Clock().Advance(15 * 60 + 1);
    // This is the fifth wrong password in all, but at 901 seconds the first four no longer count,
    // so it gets 203 and the right one then signs in.
    EXPECT_EQ(Login("demo", "guess"), 203);
    EXPECT_EQ(Login("demo", "demo-pim-2024"), 200);
}

TEST_F(LoginTest, UnknownNamesBlockLikeKnownOnesSoBlocksRevealNoAccount) {
    for (int attempt = 1; attempt < 5; ++attempt) EXPECT_EQ(Login("nobody", "guess"), 203);
    EXPECT_EQ(Login("nobody", "guess"), 201);
}

}  // namespace
