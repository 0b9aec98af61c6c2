/*
 * Sends requests with the wrong type, encoding, size, path or method over HTTPS and checks the
 * status each one gets. The refusals of a body must carry no body of their own. Most tests finish
 * with a normal login through the same client, which shows that the refused requests left the
 * service working.
 */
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
    // Logs in for real instead of asking only for a status, so routing, form parsing and the
    // player data must all still work after the refusals.
    void ExpectStillServing() {
        const auto login = Testing::ReadReply<Kelvo::Framework::Web::UserLoginData>(
            client->Post("/user/session", {{"us", "demo"}, {"ps", "demo-pim-2024"}}));
        EXPECT_EQ(login.s, 200);
    }

    // The limit of 1 MiB keeps the oversized report small enough to build in memory. The service
    // is declared before the client because the client is made from it, and members are destroyed
    // in reverse order.
    ServiceHarness service{[](Service::ServiceOptions& o) { o.maxBodyMib = 1; }};
    std::unique_ptr<Testing::HttpsClient> client = service.Client();
};

TEST_F(RequestShapeTest, ABodyOfAnotherTypeIs415WithNoBody) {
    // The last entry is an empty optional: a body sent without a type is refused like one of a
    // foreign type.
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
    // In order: no "=" at all, an escape that is not hex, a name given twice, and an empty pair
    // between two "&".
    for (const char* body :
         {R"({"us":"demo","ps":"demo-pim-2024"})", "us=demo&ps=%zz", "us=demo&us=other&ps=x", "us=demo&&ps=x"}) {
        const auto reply = Post(body, FORM);
        EXPECT_EQ(reply.status, 400) << body;
        EXPECT_EQ(reply.body, "");
    }
    ExpectStillServing();
}

TEST_F(RequestShapeTest, ABodyOverItsPathsLimitIs413AndTheServiceGoesOn) {
    // Forms take 64 KiB; the session report what --max-body-mib says (1 MiB here).
    const auto post = [&](const std::string& path, const std::string& field, std::size_t bytes) {
        // The byte count covers the whole body, so the name and the "=" are taken off the filler.
        // For "us" and 65536 bytes that leaves 65533 times "a".
        return Post(field + "=" + std::string(bytes - field.size() - 1, 'a'), FORM, path);
    };
    for (const auto& [path, field, limit] :
         {std::tuple<std::string, std::string, std::size_t>{"/user/session", "us", 64 * 1024},
          {"/game/reportsessions", "game_sessions", 1024 * 1024}}) {
        // One byte over the limit is refused and exactly the limit is taken, which fixes the
        // boundary from both sides. The 200 says only that the body got past the size check, as
        // the field holds nothing but filler.
        const auto refused = post(path, field, limit + 1);
        EXPECT_EQ(refused.status, 413) << path;
        EXPECT_EQ(refused.body, "");
        EXPECT_EQ(post(path, field, limit).status, 200) << path;
    }
    ExpectStillServing();
}

TEST_F(RequestShapeTest, PathsAndMethodsTheServiceLacks) {
    EXPECT_EQ(Post("us=demo", FORM, "/user/unknown").status, 404);
    // A GET on a path that serves POST counts as an unknown path, 404, whereas the PUT and DELETE
    // below get 405.
    EXPECT_EQ(client->Get("/user/session").status, 404);
    EXPECT_EQ(client->Send("PUT", "/user/session", "us=demo", std::string(FORM)).status, 405);
    EXPECT_EQ(client->Send("DELETE", "/user/session", std::nullopt, std::nullopt).status, 405);
    // A very long catalog name is still answered as an ordinary unknown path.
    EXPECT_EQ(client->Get("/catalog/" + std::string(8000, 'x')).status, 404);
    ExpectStillServing();
}

}  // namespace
