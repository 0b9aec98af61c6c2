#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/PlayerRecords.h"

#include <gtest/gtest.h>

namespace {

using Testing::ServiceHarness;

constexpr const char* FORM = "application/x-www-form-urlencoded";

class RequestShapeTest : public testing::Test {
protected:
    Testing::HttpReply Post(const std::string& body, std::optional<std::string> type,
                            const std::string& path = "/user/session") {
        return client->Send("POST", path, body, std::move(type));
    }
    void ExpectStillServing() {
        const auto login = Testing::ReadReply<Kelvo::Framework::Web::UserLoginData>(
            client->Post("/user/session", {{"us", "demo"}, {"ps", "demo-pim-2024"}}));
        EXPECT_EQ(login.s, 200);
    }

    ServiceHarness service{[](Service::ServiceOptions& o) { o.maxBodyMib = 1; }};
    std::unique_ptr<Testing::HttpsClient> client = service.Client();
};

TEST_F(RequestShapeTest, ABodyOfAnotherTypeIs415WithNoBody) {
    for (const std::optional<std::string>& type :
         {std::optional<std::string>("application/json"), std::optional<std::string>("text/plain"),
          std::optional<std::string>("multipart/form-data; boundary=x"), std::optional<std::string>()}) {
        const auto reply = Post(R"({"us":"demo","ps":"demo-pim-2024"})", type);
        EXPECT_EQ(reply.status, 415) << type.value_or("(no type)");
        EXPECT_EQ(reply.body, "");
    }
    ExpectStillServing();
}

TEST_F(RequestShapeTest, TheFormTypeAcceptsParametersAndAnyLetterCase) {
    EXPECT_EQ(Post("us=demo&ps=demo-pim-2024", "Application/X-WWW-Form-Urlencoded; charset=UTF-8").body,
              Post("us=demo&ps=demo-pim-2024", FORM).body);
}

TEST_F(RequestShapeTest, AFormBodyThatIsNotFormEncodedIs400WithNoBody) {
    for (const char* body :
         {R"({"us":"demo","ps":"demo-pim-2024"})", "us=demo&ps=%zz", "us=demo&us=other&ps=x", "us=demo&&ps=x"}) {
        const auto reply = Post(body, FORM);
        EXPECT_EQ(reply.status, 400) << body;
        EXPECT_EQ(reply.body, "");
    }
    ExpectStillServing();
}

TEST_F(RequestShapeTest, ABodyOverTheLimitIs413AndTheServiceGoesOn) {
    const std::string huge = "us=" + std::string(1024 * 1024, 'a') + "&ps=x";
    const auto reply = Post(huge, FORM);
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(reply.body, "");
    EXPECT_EQ(Post(huge.substr(0, 1024 * 1024), FORM).status, 200);
    ExpectStillServing();
}

TEST_F(RequestShapeTest, PathsAndMethodsTheServiceLacks) {
    EXPECT_EQ(Post("us=demo", FORM, "/user/unknown").status, 404);
    EXPECT_EQ(client->Get("/user/session").status, 404);
    EXPECT_EQ(client->Send("PUT", "/user/session", "us=demo", std::string(FORM)).status, 405);
    EXPECT_EQ(client->Send("DELETE", "/user/session", std::nullopt, std::nullopt).status, 405);
    EXPECT_EQ(client->Get("/catalog/" + std::string(8000, 'x')).status, 404);
    ExpectStillServing();
}

}  // namespace
