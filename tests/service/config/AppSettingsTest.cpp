/*
 * Holds the app's service.json against the service's own defaults, so that changing a host, port
 * or token on one side alone fails here.
 */
#include "platform/json/Json.h"
#include "platform/storage/FileReader.h"
#include "service/options/ConfigFile.h"
#include "service/options/ServiceOptions.h"
#include "web/ServiceSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(AppSettingsTest, TheAppsDefaultSettingsPointAtTheLocalServiceWithItsToken) {
    const auto text =
        Platform::FileReader::ReadAll(std::filesystem::path(PIM_SOURCE_DIR) / "resources/config/service.json");
    ASSERT_TRUE(text) << text.error;
    const auto app = Platform::Json::Read<Kelvo::Framework::Managers::ServiceSettings>(text.bytes).value();
    const Service::ServiceOptions defaults;
    const std::string host = defaults.host + ":" + std::to_string(defaults.port);

    // The expected token is read from the file that the default options name, not from the options
    // themselves.
    EXPECT_EQ(app.appToken, Service::ConfigFile::Read(defaults.configFile).token);
    EXPECT_EQ(app.developmentHost, host);
    EXPECT_EQ(app.productionHost, host);
    EXPECT_EQ(app.probeUrl, "http://" + defaults.host + ":" + std::to_string(defaults.probePort) + "/");
}

}  // namespace
