/*
 * Checks who may talk to the service over HTTP. A table of endpoints is crossed with unacceptable
 * tokens, and each pairing must end in a bare 401. A second test shows that such a refusal comes
 * before the work, by looking for its side effect through a properly authorised client. The last
 * one covers the two exceptions, pictures and the probe, which answer clients that send no token.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/PlayerRecords.h"

#include <gtest/gtest.h>

namespace {

using Testing::ServiceHarness;

struct Endpoint {
    const char* method;
    const char* path;
};

const Endpoint ENDPOINTS[] = {
    {"POST", "/user/session"},          {"POST", "/user/register"},   {"POST", "/user/recover/begin"},
    {"POST", "/user/recover/end"},      {"POST", "/user/reset"},      {"GET", "/catalog/terms"},
    {"GET", "/catalog/privacy"},        {"GET", "/catalog/question"}, {"GET", "/appinfo/1/summary"},
    {"POST", "/game/validate_version"}, {"POST", "/game/trophies"},   {"POST", "/game/recomendations"},
    {"POST", "/game/reportsessions"},   {"POST", "/game/loadgame"},   {"POST", "/no/such/path"},
};

class AccessTest : public testing::Test {
protected:
    ServiceHarness service;
};

TEST_F(AccessTest, EveryRequestWithoutTheRightTokenGets401AndAnEmptyBody) {
    const std::string upperCase = "0123456789ABCDEF0123456789ABCDEF01234567";
    // Five near misses: no token, an empty one, upper-case digits, 39 digits, and the valid token
    // with one character too many. The comparison must therefore be exact in both case and length.
    for (const std::optional<std::string>& token :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional(upperCase),
          std::optional<std::string>("0123456789abcdef0123456789abcdef0123456"),
          std::optional(std::string(ServiceHarness::TOKEN) + "0")}) {
        const auto client = service.Client(token);
        for (const Endpoint& endpoint : ENDPOINTS) {
            const bool post = std::string(endpoint.method) == "POST";
            // POST rows carry a form and its content type while GET rows carry neither, so the 401
            // can't be blamed on a malformed request.
            const auto reply =
                client->Send(endpoint.method, endpoint.path,
                             post ? std::optional<std::string>("us=demo&ps=demo-pim-2024") : std::nullopt,
                             post ? std::optional<std::string>("application/x-www-form-urlencoded") : std::nullopt);
            EXPECT_EQ(reply.status, 401) << endpoint.path << " with token " << token.value_or("(none)");
            EXPECT_EQ(reply.body, "") << endpoint.path;
        }
    }
}

TEST_F(AccessTest, ARefusedRequestDoesNoWork) {
    const auto intruder = service.Client("ffffffffffffffffffffffffffffffffffffffff");
    EXPECT_EQ(intruder->Post("/user/register", Testing::RegistrationForm("sneaky", "pass-1234", "1", "Ana")).status,
              401);
    const auto app = service.Client();
    const auto login = Testing::ReadReply<Kelvo::Framework::Web::UserLoginData>(
        app->Post("/user/session", {{"us", "sneaky"}, {"ps", "pass-1234"}}));
    // 203 is also the answer for an unknown name, so the refused registration left no player
    // behind; 200 would mean it had been carried out.
    EXPECT_EQ(login.s, 203);
}

TEST_F(AccessTest, PicturesAndTheProbeNeedNoToken) {
    const auto anyone = service.Client(std::nullopt);
    const auto picture = anyone->Get(service.BaseUrl() + "/media/sonidos.png");
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.contentType, "image/png");

    // The probe listens on its own port and speaks plain HTTP, hence the hand-built address
    // instead of BaseUrl().
    const auto probe = anyone->Get("http://127.0.0.1:" + std::to_string(service.Service().probePort()) + "/");
    EXPECT_EQ(probe.status, 200);
    EXPECT_EQ(probe.body, "OK");
}

}  // namespace
