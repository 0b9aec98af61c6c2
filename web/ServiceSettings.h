#pragma once

#include "platform/json/JsonFields.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {
class Resources;
}

namespace Kelvo::Framework::Managers {

// Where the maker's service is and how the app proves itself to it: the resource
// "config/service" (resources/config/service.json), each value overridable for local
// runs by an environment variable (PIMAPP_DEVELOPMENT_HOST, PIMAPP_PRODUCTION_HOST,
// PIMAPP_PROBE_URL, PIMAPP_APP_TOKEN, PIMAPP_SERVICE_CA_FILE).
struct ServiceSettings {
    static constexpr const char* RESOURCE = "config/service";

    // "host" or "host:port" of each environment; requests go to https://host/wsmobile/v1.
    std::string developmentHost;
    std::string productionHost;
    // Fetched with a plain GET to tell whether a connection exists.
    std::string probeUrl;
    // Sent with every service request; 40 lowercase hexadecimal characters.
    std::string appToken;
    // PEM trust anchors for the service's certificate; empty: the system's store.
    std::string caFile;

    PIM_JSON_FIELDS(ServiceSettings, developmentHost, productionHost, probeUrl, appToken, caFile)

    using Environment = std::function<std::optional<std::string>(std::string_view name)>;
    [[nodiscard]] static std::optional<std::string> ProcessEnvironment(std::string_view name);

    // These settings without a service: no address at all, so no probe or request goes
    // out; each fails at once (WebRequest::NO_URL), and the app takes its offline road.
    [[nodiscard]] ServiceSettings Offline() const;

    // The settings in force; throws ServiceSettingsError naming what is missing or wrong.
    [[nodiscard]] static ServiceSettings Load(const Platform::Resources& resources,
                                              const Environment& environment = ProcessEnvironment);
};

class ServiceSettingsError : public std::runtime_error {
public:
    explicit ServiceSettingsError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Kelvo::Framework::Managers
