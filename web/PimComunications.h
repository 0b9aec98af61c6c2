#pragma once

#include "core/KelvoMonoSingleton.h"
#include "core/SimpleDelegate.h"
#include "platform/engine/Task.h"
#include "platform/http/Request.h"
#include "platform/http/WebRequest.h"
#include "records/Endpoints.h"
#include "web/EUrlType.h"
#include "web/EndpointForm.h"
#include "web/FormEncoder.h"
#include "web/ServiceSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Kelvo::Framework::Managers {

// The only door to the maker's web service: form-encoded requests against the base URL
// of `URLType` with the app token header, each watched by a time-out in game time, and
// the connectivity probe. Requests are never retried; failures reach callers only
// through the handle's error text and body.
class PimComunications : public Utils::KelvoMonoSingleton<PimComunications> {
public:
    static constexpr float TIME_OUT = 5.0f;
    static constexpr const char* TOKEN_HEADER = "X-pimpimpim-app-token";

    // Scene-configured.
    EUrlType URLType = EUrlType::Development;

    // The app token of the settings.
    [[nodiscard]] static const std::string& PIM_APP_TOKEN();
    // The base URL of the instance's URLType; empty for a value outside the table.
    [[nodiscard]] static std::string currentURL();

    // `url` is relative to the base URL and begins with "/". A missing or empty `post`
    // sends an empty body, still as POST.
    static Platform::Http::WebRequest POST(const std::string& url, const std::optional<FormFields>& post);
    static Platform::Http::WebRequest GET(const std::string& url);
    // A request of the service's table of endpoints: a POST of the endpoint's form with
    // `values`, one for each of its fields; a GET of its path, or of its path with
    // `parameter` in place.
    template <class Reply, std::size_t FieldCount, class... Values>
    static Platform::Http::WebRequest POST(const Web::PostEndpoint<Reply, FieldCount>& endpoint, Values&&... values) {
        return POST(endpoint.Path(), FormOf(endpoint, std::forward<Values>(values)...));
    }
    template <class Reply>
    static Platform::Http::WebRequest GET(const Web::GetEndpoint<Reply>& endpoint) {
        return GET(endpoint.Path());
    }
    template <class Reply>
    static Platform::Http::WebRequest GET(const Web::GetEndpoint<Reply>& endpoint, std::string_view parameter) {
        return GET(endpoint.Path(parameter));
    }
    // Aborts the request on the first frame at which more than TIME_OUT seconds of game
    // time have been added up while it still runs.
    [[nodiscard]] static Platform::Task WaitForRequest(Platform::Http::WebRequest request);
    // The probe, for the caller to start: a plain GET of the probe URL, no token, with the
    // requests' watchdog; one it abandons means no connection.
    [[nodiscard]] static Platform::Task CheckInternetConnection(Delegates::SimpleDelegate<> connectionOKDelegate,
                                                                Delegates::SimpleDelegate<> noConnectionDelegate);

    // Loaded once per run from the resource folder; throws ServiceSettingsError when invalid.
    [[nodiscard]] static const ServiceSettings& Settings();
    // Replaces the settings for the rest of the run (the offline road, tests).
    static void UseSettings(ServiceSettings settings);

private:
    // The base URL followed by `path`; `path` alone without an instance.
    [[nodiscard]] static std::string URLOf(std::string_view path);
    static Platform::Http::WebRequest Send(Platform::Http::Request request);
};

}  // namespace Kelvo::Framework::Managers
