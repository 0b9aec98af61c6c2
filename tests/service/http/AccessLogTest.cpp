#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/Endpoints.h"
#include "records/RecoveryRecords.h"
#include "records/SessionRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Testing::ServiceHarness;
namespace Endpoints = Kelvo::Framework::Web::Endpoints;

// The line a request of `path` from 127.0.0.1 leaves.
std::string Line(const std::string& method, std::string_view path, int status) {
    return "127.0.0.1 " + method + " " + std::string(Endpoints::API_BASE) + std::string(path) + " " +
           std::to_string(status);
}

TEST(AccessLogTest, OneLinePerRequestWithMethodPathAndStatus) {
    ServiceHarness service;
    const auto client = service.Client();
    (void)client->Post(Endpoints::USER_SESSION, "demo", "demo-pim-2024");
    (void)client->Get(Endpoints::CATALOG_TERMS.Path());
    (void)service.Client("ffffffffffffffffffffffffffffffffffffffff")->Get(Endpoints::CATALOG_TERMS.Path());
    (void)client->Send("POST", Endpoints::USER_SESSION.Path(), "{}", std::string("application/json"));
    (void)client->Get(service.BaseUrl() + "/media/colores.png");

    const std::vector<std::string> lines = service.Log().Texts();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
              (std::vector<std::string>{
                  Line("POST", Endpoints::USER_SESSION.path, 200), Line("GET", Endpoints::CATALOG_TERMS.path, 200),
                  Line("GET", Endpoints::CATALOG_TERMS.path, 401), Line("POST", Endpoints::USER_SESSION.path, 415),
                  "127.0.0.1 GET /media/colores.png 200"}));
}

TEST(AccessLogTest, LinesNameTheClientsAddress) {
    ServiceHarness service;
    (void)service.ClientFrom("127.0.0.7")->Get(Endpoints::CATALOG_TERMS.Path());
    const std::string line =
        "127.0.0.7 GET " + std::string(Endpoints::API_BASE) + std::string(Endpoints::CATALOG_TERMS.path) + " 200";
    EXPECT_TRUE(service.Log().Contains(line)) << service.Log().All();
}

TEST(AccessLogTest, AForgedLineBreakInAPathStaysOnItsLine) {
    ServiceHarness service;
    (void)service.Client()->Get("/catalog/%0A%5Binfo%5D%20forged");
    // The path is logged decoded: %0A is a line feed and shows as "?", while %5B, %5D and %20 show
    // as "[", "]" and a space.
    EXPECT_TRUE(service.Log().Contains("127.0.0.1 GET /wsmobile/v1/catalog/?[info] forged 404")) << service.Log().All();
}

TEST(AccessLogTest, NoTokenPasswordAnswerOrSaveEverReachesTheLog) {
    ServiceHarness service;
    const auto client = service.Client();
    (void)client->Post(Endpoints::USER_REGISTER.Path(),
                       Testing::RegistrationForm("Nico", "Secreto-Registro", "2", "Respuesta-Secreta"));
    (void)client->Post(Endpoints::USER_SESSION, "Nico", "Secreto-Login");
    (void)client->Post(Endpoints::RECOVER_END_METHOD_1, "Nico", "1", "2", "Respuesta-Secreta");
    (void)client->Post(Endpoints::USER_RESET, "3", "Secreto-Nuevo", "Secreto-Nuevo");
    (void)client->Post(Endpoints::REPORT_SESSIONS, R"({"game_sessions":[{"player_id":"3",)"
                                                   R"("game_id":1,"game_data":"Progreso-Secreto"}]})");
    (void)client->Post(Endpoints::LOAD_GAME, "3", "1");

    const std::string log = service.Log().All();
    EXPECT_TRUE(service.Log().Contains(Line("POST", Endpoints::USER_RESET.path, 200))) << log;
    for (const char* secret : {ServiceHarness::TOKEN, "Secreto", "Respuesta-Secreta", "Progreso-Secreto", "Nico"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

TEST(AccessLogTest, EveryEndpointLeavesItsLineAndNoneOfItsValues) {
    ServiceHarness service;
    const auto client = service.Client();
    for (const Testing::EndpointRequest& request :
         Testing::EveryEndpoint([](std::string_view field) { return "Secreto-" + std::string(field); })) {
        const auto reply = Testing::Send(*client, request);
        EXPECT_EQ(service.Log().Texts().back(), Line(request.method, request.path, static_cast<int>(reply.status)));
    }
    EXPECT_EQ(service.Log().All().find("Secreto"), std::string::npos) << service.Log().All();
}

}  // namespace
