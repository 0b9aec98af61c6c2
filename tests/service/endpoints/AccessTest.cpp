/*
 * Checks that requests without the right token are refused before they have an effect, and that
 * pictures and the probe answer without one. Client() sends the right token, Client(token) the one
 * given, and an empty optional stands for none. The fixture starts a service of its own for each
 * test.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/PlayerRecords.h"

#include <gtest/gtest.h>

namespace {

using Testing::ServiceHarness;
namespace Endpoints = Kelvo::Framework::Web::Endpoints;

class AccessTest : public testing::Test {
protected:
    ServiceHarness service;
};

TEST_F(AccessTest, EveryRequestWithoutTheRightTokenGets401AndAnEmptyBody) {
    // Every endpoint with the demo player's name and password in each field, and a path of none.
    std::vector<Testing::EndpointRequest> requests = Testing::EveryEndpoint(
        [](std::string_view field) { return std::string(field == "ps" ? "demo-pim-2024" : "demo"); });
    // An unknown path must answer 401 as well, so that a caller without the token cannot tell
    // which paths exist.
    requests.push_back({"POST", "/no/such/path", Testing::Fields{{"us", "demo"}, {"ps", "demo-pim-2024"}}});
    const std::string upperCase = "0123456789ABCDEF0123456789ABCDEF01234567";
    // Besides none and an empty one, these are near misses: upper case, 39 characters instead of
    // 40, and the right token with one character more. The comparison has to be exact in case and
    // length.
    for (const std::optional<std::string>& token :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional(upperCase),
          std::optional<std::string>("0123456789abcdef0123456789abcdef0123456"),
          std::optional(std::string(ServiceHarness::TOKEN) + "0")}) {
        const auto client = service.Client(token);
        for (const Testing::EndpointRequest& request : requests) {
            const auto reply = Testing::Send(*client, request);
            EXPECT_EQ(reply.status, 401) << request.method << " " << request.path << " with token "
                                         << token.value_or("(none)");
            EXPECT_EQ(reply.body, "") << request.path;
        }
    }
}

TEST_F(AccessTest, ARefusedRequestDoesNoWork) {
    const auto intruder = service.Client("ffffffffffffffffffffffffffffffffffffffff");
    EXPECT_EQ(
        intruder->Post(Endpoints::USER_REGISTER.Path(), Testing::RegistrationForm("sneaky", "pass-1234", "1", "Ana"))
            .status,
        401);
    const auto app = service.Client();
    const auto login = Testing::ReadReply<Kelvo::Framework::Web::UserLoginData>(
        app->Post(Endpoints::USER_SESSION, "sneaky", "pass-1234"));
    // The 401 alone would not show that nothing was stored. With the right token, 203 instead of
    // 200 shows that no such account was made.
    EXPECT_EQ(login.s, 203);
}

TEST_F(AccessTest, PicturesAndTheProbeNeedNoToken) {
    const auto anyone = service.Client(std::nullopt);
    const auto picture = anyone->Get(service.BaseUrl() + "/media/sonidos.png");
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.contentType, "image/png");

    // The probe listens on a port of its own and speaks plain HTTP.
    const auto probe = anyone->Get("http://127.0.0.1:" + std::to_string(service.Service().probePort()) + "/");
    EXPECT_EQ(probe.status, 200);
    EXPECT_EQ(probe.body, "OK");
}

}  // namespace
