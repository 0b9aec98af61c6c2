/*
 * Checks how service settings are read from a JSON file, overridden by environment variables,
 * validated and stripped for offline use. Tests write the file through the fixture, fill a map
 * that stands for the environment, and then load. For bad values they compare the whole refusal
 * message, which names the file and key or the variable at fault. The last test passes the offline
 * settings on to the web layer and checks that neither server receives a request.
 */
#include "web/ServiceSettings.h"

#include "support/ServiceFixture.h"
#include "web/PimComunications.h"

#include <gmock/gmock.h>

#include <map>

using namespace Kelvo::Framework::Managers;
using ::testing::HasSubstr;
using ::testing::Not;

class ServiceSettingsTest : public Testing::ServiceFixture {
protected:
    // Replaces the process environment, so variables set on the machine cannot change a result and
    // nothing has to be restored afterwards.
    std::map<std::string, std::string> environment;

    ServiceSettings Load() {
        // An absent name gives nullopt, while a variable set to an empty string is passed on as a
        // value. The empty token case relies on this difference: it must be refused, not replaced
        // by the file's token.
        return ServiceSettings::Load(engine.resources(), [this](std::string_view name) -> std::optional<std::string> {
            const auto it = environment.find(std::string(name));
            if (it == environment.end()) return std::nullopt;
            return it->second;
        });
    }
    // The path as the messages print it, so it has to name the same file that the fixture writes.
    std::string File() const { return (resourceDir.path() / "config" / "service").string() + ".json"; }
    // The message that refuses the settings now written.
    std::string Refusal() {
        // Only ServiceSettingsError counts as a refusal; any other exception escapes and fails the
        // test.
        try {
            (void)Load();
        } catch (const ServiceSettingsError& e) {
            return e.what();
        }
        // Matches none of the expected messages, so a value wrongly let through shows up plainly
        // in the failure output.
        return "accepted";
    }
};

TEST_F(ServiceSettingsTest, TheFileGivesEveryValueAndTheEnvironmentOverridesEach) {
    WriteServiceSettings("dev.pimapp.test:8443", "prod.pimapp.test", "http://prod.pimapp.test/", TOKEN, "");
    auto settings = Load();
    EXPECT_EQ(settings.developmentHost, "dev.pimapp.test:8443");
    EXPECT_EQ(settings.productionHost, "prod.pimapp.test");
    EXPECT_EQ(settings.probeUrl, "http://prod.pimapp.test/");
    EXPECT_EQ(settings.appToken, TOKEN);
    EXPECT_EQ(settings.caFile, "");

    // The file stays as written above, so each changed value can only come from the environment.
    // The CA variable names an existing file because its readability is checked on loading.
    environment = {{"PIMAPP_DEVELOPMENT_HOST", "127.0.0.1:9443"},
                   {"PIMAPP_PRODUCTION_HOST", "[::1]:9443"},
                   {"PIMAPP_PROBE_URL", "http://127.0.0.1:9080/"},
                   {"PIMAPP_APP_TOKEN", "ffffffffffffffffffffffffffffffffffffffff"},
                   {"PIMAPP_SERVICE_CA_FILE", Testing::TestHttpServer::CaFile()}};
    settings = Load();
    EXPECT_EQ(settings.developmentHost, "127.0.0.1:9443");
    EXPECT_EQ(settings.productionHost, "[::1]:9443");
    EXPECT_EQ(settings.probeUrl, "http://127.0.0.1:9080/");
    EXPECT_EQ(settings.appToken, "ffffffffffffffffffffffffffffffffffffffff");
    EXPECT_EQ(settings.caFile, Testing::TestHttpServer::CaFile());
}

// Each parameter is a malformed token, tried first in the file and then in the environment.
class RefusedToken : public ServiceSettingsTest, public ::testing::WithParamInterface<std::string> {};

// The message says what is wrong and where, never the token itself.
TEST_P(RefusedToken, IsRefusedWithAClearMessage) {
    const std::string token = GetParam();
    WriteServiceSettings("127.0.0.1", "127.0.0.1", "http://127.0.0.1/", token, "");
    const std::string fromFile = Refusal();
    EXPECT_EQ(fromFile, File() + " \"appToken\" must be the app token: 40 lowercase hexadecimal characters");

    // The file now holds a good token, so the refusal must come from the variable, and the message
    // must name the variable instead of the file.
    WriteServiceSettings("127.0.0.1", "127.0.0.1", "http://127.0.0.1/", TOKEN, "");
    environment["PIMAPP_APP_TOKEN"] = token;
    const std::string fromEnvironment = Refusal();
    EXPECT_EQ(fromEnvironment, "PIMAPP_APP_TOKEN must be the app token: 40 lowercase hexadecimal characters");
    // Every string contains the empty string, so the check for a leaked token would fail for the
    // empty case.
    if (!token.empty()) {
        EXPECT_THAT(fromFile, Not(HasSubstr(token)));
        EXPECT_THAT(fromEnvironment, Not(HasSubstr(token)));
    }
}

// Empty, one character short (39) and one too long (41), then three of the right length with a
// single kind of fault: capitals, a letter beyond f, and a leading space.
INSTANTIATE_TEST_SUITE_P(Tokens, RefusedToken,
                         ::testing::Values("", "0123456789abcdef0123456789abcdef0123456",
                                           "0123456789abcdef0123456789abcdef012345678",
                                           "0123456789ABCDEF0123456789abcdef01234567",
                                           "0123456789abcdeg0123456789abcdef01234567",
                                           " 123456789abcdef0123456789abcdef01234567"));

// Each write spoils one value and keeps the others valid, so the message can only be about that
// key: a scheme in a host, a path in a host, a scheme other than HTTP, and a CA path with no file
// behind it.
TEST_F(ServiceSettingsTest, OtherBadValuesAreRefusedNamingTheKey) {
    const std::string ca = Testing::TestHttpServer::CaFile();
    WriteServiceSettings("https://127.0.0.1", "127.0.0.1", "http://127.0.0.1/", TOKEN, "");
    EXPECT_EQ(Refusal(), File() + " \"developmentHost\" must be a host name or address, optionally with :port");
    WriteServiceSettings("127.0.0.1", "127.0.0.1/wsmobile", "http://127.0.0.1/", TOKEN, "");
    EXPECT_EQ(Refusal(), File() + " \"productionHost\" must be a host name or address, optionally with :port");
    WriteServiceSettings("127.0.0.1", "127.0.0.1", "ftp://127.0.0.1/", TOKEN, "");
    EXPECT_EQ(Refusal(), File() + " \"probeUrl\" must be an http:// or https:// URL");
    WriteServiceSettings("127.0.0.1", "127.0.0.1", "http://127.0.0.1/", TOKEN, ca + ".missing");
    EXPECT_EQ(Refusal(), File() + " \"caFile\" must be empty or a readable PEM file (" + ca + ".missing is not)");
}

TEST_F(ServiceSettingsTest, AMissingOrBrokenFileIsRefused) {
    std::filesystem::remove(File());
    EXPECT_EQ(Refusal(), "Service settings " + File() + " are missing");
    // JSON that stops after a key. Only the start of the message is compared, since the parser's
    // own detail follows the colon.
    WriteServiceSettingsText("{\"appToken\":");
    EXPECT_THAT(Refusal(), ::testing::StartsWith("Service settings " + File() + " are not valid JSON: "));
}

// The offline road: no service at all, so no probe or request goes out, and each fails
// at once saying so.
TEST_F(ServiceSettingsTest, OfflineSettingsHaveNoAddressAndSendNothing) {
    WriteServiceSettings("dev.pimapp.test:8443", "prod.pimapp.test", "http://prod.pimapp.test/", TOKEN, "");
    // Offline() empties the three addresses and keeps the token, so the result differs from what
    // Load would accept.
    const auto offline = Load().Offline();
    EXPECT_EQ(offline.developmentHost, "");
    EXPECT_EQ(offline.productionHost, "");
    EXPECT_EQ(offline.probeUrl, "");
    EXPECT_EQ(offline.appToken, TOKEN);
    PimComunications::UseSettings(offline);
    // Starts as true, so only the failure callback can produce the false expected below.
    bool connected = true;
    auto& host = engine.CreateObject("host").AddComponent<Kelvo::Framework::Managers::PimComunications>();
    host.StartTask(PimComunications::CheckInternetConnection([&] { connected = true; }, [&] { connected = false; }));
    const auto request = PimComunications::POST("/user/session", FormFields{{"us", "demo"}});
    // Steps until no task is left running, since the request was started without a handle of the
    // test's own to wait for.
    ASSERT_TRUE(StepUntil([&] { return engine.tasks().runningCount() == 0; }));
    EXPECT_FALSE(connected);
    EXPECT_EQ(request.error(), Platform::Http::WebRequest::NO_URL);
    // Both servers are up, so these zeros show that nothing was sent, rather than that sending
    // failed.
    EXPECT_EQ(probe.RequestCount(), 0u);
    EXPECT_EQ(service.RequestCount(), 0u);
}
