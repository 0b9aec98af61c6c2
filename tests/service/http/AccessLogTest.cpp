/*
 * Sends real requests to a service in the test process and checks what they leave in its log: a
 * line each with the client's address, method, path and status. The log is read through the
 * harness's SafeLogCapture, where Contains wants a whole line and All gives the joined text to
 * search for secrets.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/RecoveryRecords.h"
#include "records/SessionRecords.h"

#include <gtest/gtest.h>

namespace {

using Testing::ServiceHarness;

TEST(AccessLogTest, OneLinePerRequestWithMethodPathAndStatus) {
    ServiceHarness service;
    const auto client = service.Client();
    (void)client->Post("/user/session", {{"us", "demo"}, {"ps", "demo-pim-2024"}});
    (void)client->Get("/catalog/terms");
    (void)service.Client("ffffffffffffffffffffffffffffffffffffffff")->Get("/catalog/terms");
    (void)client->Send("POST", "/user/session", "{}", std::string("application/json"));
    (void)client->Get(service.BaseUrl() + "/media/colores.png");

    const std::vector<std::string> lines = service.Log().Texts();
    // With fewer than five lines `end() - 5` would point before the start, so the test has to stop
    // here.
    ASSERT_GE(lines.size(), 5u);
    // Only the last five lines are compared, so earlier lines do not matter. They cover success,
    // 401 for another token, 415 for a JSON body, and a media path outside /wsmobile/v1.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
              (std::vector<std::string>{
                  "127.0.0.1 POST /wsmobile/v1/user/session 200", "127.0.0.1 GET /wsmobile/v1/catalog/terms 200",
                  "127.0.0.1 GET /wsmobile/v1/catalog/terms 401", "127.0.0.1 POST /wsmobile/v1/user/session 415",
                  "127.0.0.1 GET /media/colores.png 200"}));
}

TEST(AccessLogTest, LinesNameTheClientsAddress) {
    ServiceHarness service;
    (void)service.ClientFrom("127.0.0.7")->Get("/catalog/terms");
    EXPECT_TRUE(service.Log().Contains("127.0.0.7 GET /wsmobile/v1/catalog/terms 200")) << service.Log().All();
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
    (void)client->Post("/user/register",
                       Testing::RegistrationForm("Nico", "Secreto-Registro", "2", "Respuesta-Secreta"));
    (void)client->Post("/user/session", {{"us", "Nico"}, {"ps", "Secreto-Login"}});
    (void)client->Post("/user/recover/end", {{"us", "Nico"}, {"tq", "1"}, {"qs", "2"}, {"aw", "Respuesta-Secreta"}});
    (void)client->Post("/user/reset", {{"pi", "3"}, {"psa", "Secreto-Nuevo"}, {"psb", "Secreto-Nuevo"}});
    (void)client->Post("/game/reportsessions", {{"game_sessions", R"({"game_sessions":[{"player_id":"3",)"
                                                                  R"("game_id":1,"game_data":"Progreso-Secreto"}]})"}});
    (void)client->Post("/game/loadgame", {{"player_id", "3"}, {"game_id", "1"}});

    const std::string log = service.Log().All();
    // The 200 shows that the reset went through; a log of refused requests alone would prove
    // little.
    EXPECT_NE(log.find("POST /wsmobile/v1/user/reset 200"), std::string::npos);
    // "Secreto" matches all three passwords and the save; the answer has "Secreta" and needs its
    // own entry.
    for (const char* secret : {ServiceHarness::TOKEN, "Secreto", "Respuesta-Secreta", "Progreso-Secreto", "Nico"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

}  // namespace
