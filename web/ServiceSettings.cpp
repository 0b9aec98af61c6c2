#include "web/ServiceSettings.h"

#include "platform/json/Json.h"
#include "platform/storage/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace Kelvo::Framework::Managers {

namespace {

struct Override {
    std::string ServiceSettings::*field;
    const char* variable;
    const char* key;
};

// Row order matters: Load stores origins by row index and its checks pick them by number, so
// where[3] has to stay the token's row.
constexpr Override OVERRIDES[] = {
    {&ServiceSettings::developmentHost, "PIMAPP_DEVELOPMENT_HOST", "developmentHost"},
    {&ServiceSettings::productionHost, "PIMAPP_PRODUCTION_HOST", "productionHost"},
    {&ServiceSettings::probeUrl, "PIMAPP_PROBE_URL", "probeUrl"},
    {&ServiceSettings::appToken, "PIMAPP_APP_TOKEN", "appToken"},
    {&ServiceSettings::caFile, "PIMAPP_SERVICE_CA_FILE", "caFile"},
};

bool IsHost(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

bool IsToken(std::string_view token) {
    return token.size() == 40 && std::all_of(token.begin(), token.end(),
                                             [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsProbeUrl(std::string_view url) {
    // As unsigned char, bytes above 0x7f compare greater than a space and pass; as signed ones
    // they would be negative and refused.
    return (url.starts_with("http://") || url.starts_with("https://")) &&
           std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace

std::optional<std::string> ServiceSettings::ProcessEnvironment(std::string_view name) {
    // A variable set to an empty string still counts as a value and overrides the file. The name
    // is copied because getenv needs a terminating null, which a string_view does not promise.
    if (const char* value = std::getenv(std::string(name).c_str()); value != nullptr) return std::string(value);
    return std::nullopt;
}

ServiceSettings ServiceSettings::Offline() const {
    ServiceSettings offline = *this;
    offline.developmentHost.clear();
    offline.productionHost.clear();
    offline.probeUrl.clear();
    return offline;
}

ServiceSettings ServiceSettings::Load(const Platform::Resources& resources, const Environment& environment) {
    const std::string file = (resources.root() / RESOURCE).string() + ".json";
    const auto text = resources.LoadText(RESOURCE, ".json");
    if (!text) throw ServiceSettingsError("Service settings " + file + " are missing");
    ServiceSettings settings;
    if (auto read = Platform::Json::TryRead<ServiceSettings>(*text))
        settings = std::move(*read);
    else
        throw ServiceSettingsError("Service settings " + file + " are not valid JSON: " + read.error().what());

    // Where each value came from, for the message that refuses it.
    std::string where[std::size(OVERRIDES)];
    for (std::size_t i = 0; i < std::size(OVERRIDES); ++i) {
        const auto& o = OVERRIDES[i];
        if (auto value = environment(o.variable)) {
            settings.*o.field = std::move(*value);
            where[i] = o.variable;
        } else {
            where[i] = file + " \"" + o.key + "\"";
        }
    }
    const auto require = [](bool ok, const std::string& origin, const std::string& what) {
        if (!ok) throw ServiceSettingsError(origin + " must be " + what);
    };
    require(IsHost(settings.developmentHost), where[0], "a host name or address, optionally with :port");
    require(IsHost(settings.productionHost), where[1], "a host name or address, optionally with :port");
    require(IsProbeUrl(settings.probeUrl), where[2], "an http:// or https:// URL");
    // The token is a secret: the message says what is wrong with it, never what it is.
    require(IsToken(settings.appToken), where[3], "the app token: 40 lowercase hexadecimal characters");
    // Empty skips the file test, so an empty override of caFile drops the file's choice.
    require(settings.caFile.empty() || std::filesystem::is_regular_file(settings.caFile), where[4],
            "empty or a readable PEM file (" + settings.caFile + " is not)");
    return settings;
}

}  // namespace Kelvo::Framework::Managers
