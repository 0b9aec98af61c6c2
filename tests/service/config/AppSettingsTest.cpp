#include "platform/json/Json.h"
#include "service/FileText.h"
#include "service/options/ConfigFile.h"
#include "service/options/ServiceOptions.h"

#include <gtest/gtest.h>

namespace {

// The part of the app's service settings that must match the local service.
struct AppServiceSettings {
    std::string developmentHost;
    std::string productionHost;
    std::string probeUrl;
    std::string caFile;
    std::string appToken;

    PIM_JSON_FIELDS(AppServiceSettings, developmentHost, productionHost, probeUrl, caFile, appToken)
};

TEST(AppSettingsTest, TheAppsDefaultsPointAtTheLocalServiceWithItsToken) {
    const auto text = Service::FileText::Read(std::filesystem::path(PIM_SOURCE_DIR) / "resources/config/service.json");
    ASSERT_TRUE(text);
    const auto app = Platform::Json::Read<AppServiceSettings>(*text).value();
    const Service::ServiceOptions defaults;
    const std::string host = defaults.host + ":" + std::to_string(defaults.port);

    EXPECT_EQ(app.appToken, Service::ConfigFile::Read(defaults.configFile).token);
    EXPECT_EQ(app.developmentHost, host);
    EXPECT_EQ(app.productionHost, host);
    EXPECT_EQ(app.probeUrl, "http://" + defaults.host + ":" + std::to_string(defaults.probePort) + "/");
    EXPECT_EQ(app.caFile, "config/service-ca.pem");
}

}  // namespace
