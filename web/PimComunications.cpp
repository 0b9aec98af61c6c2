#include "web/PimComunications.h"

#include "core/PimApp.h"
#include "core/RunScoped.h"
#include "platform/http/HttpClient.h"

namespace Kelvo::Framework::Managers {

using Platform::Http::Method;
using Platform::Http::Request;
using Platform::Http::WebRequest;

const ServiceSettings& PimComunications::Settings() {
    // The optional is filled on first use; if Load throws it stays empty, so the next call loads
    // again. When UseSettings comes first, the resource is not read at all.
    auto& settings = Utils::RunScoped<std::optional<ServiceSettings>>();
    if (!settings) settings = ServiceSettings::Load(Platform::Engine::Current().resources());
    return *settings;
}

void PimComunications::UseSettings(ServiceSettings settings) {
    Utils::RunScoped<std::optional<ServiceSettings>>() = std::move(settings);
}

const std::string& PimComunications::PIM_APP_TOKEN() { return Settings().appToken; }

std::string PimComunications::currentURL() { return URLOf({}); }

std::string PimComunications::URLOf(std::string_view path) {
    const auto* self = Instance();
    const std::string* host = nullptr;
    if (self != nullptr) {
        switch (self->URLType) {
            case EUrlType::Development:
            case EUrlType::DevelopmentHTTPS: host = &Settings().developmentHost; break;
            case EUrlType::Production:
            case EUrlType::ProductionHTTPS: host = &Settings().productionHost; break;
        }
    }
    constexpr std::string_view SCHEME = "https://";
    std::string url;
    if (host == nullptr) return url.append(path);
    if (host->empty()) return url;  // no service: nothing to send to
    url.reserve(SCHEME.size() + host->size() + Web::Endpoints::API_BASE.size() + path.size());
    return url.append(SCHEME).append(*host).append(Web::Endpoints::API_BASE).append(path);
}

WebRequest PimComunications::POST(const std::string& url, const std::optional<FormFields>& post) {
    Request request{Method::Post, URLOf(url), {}, post ? FormEncoder::Encode(*post) : std::string(), Settings().caFile};
    request.headers.reserve(2);
    request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    request.headers.push_back({TOKEN_HEADER, PIM_APP_TOKEN()});
    return Send(std::move(request));
}

WebRequest PimComunications::GET(const std::string& url) {
    // A GET has no body, so nothing for a Content-Type to describe: only the token goes along.
    Request request{Method::Get, URLOf(url), {}, {}, Settings().caFile};
    request.headers.push_back({TOKEN_HEADER, PIM_APP_TOKEN()});
    return Send(std::move(request));
}

WebRequest PimComunications::Send(Request request) {
    auto handle = Platform::Http::HttpClient::Of(Platform::Engine::Current()).Send(std::move(request));
    // The watchdog runs as a task of the instance, so without an instance the request goes out
    // with no time-out.
    if (auto* self = Instance()) self->StartTask(WaitForRequest(handle));
    return handle;
}

Platform::Task PimComunications::WaitForRequest(WebRequest request) {
    float timer = 0.0f;
    while (!request.IsDone()) {
        // The test is strict and comes before the addition: with frames of 0.5 s, a sum of exactly
        // 5.0 lets the request run on and 5.5 aborts it. While deltaTime is 0 the sum stands
        // still.
        if (timer > TIME_OUT) {
            request.Abort();
            co_return;
        }
        timer += Platform::Engine::Current().time().deltaTime;
        co_await Platform::NextFrame{};
    }
}

Platform::Task PimComunications::CheckInternetConnection(Delegates::SimpleDelegate<> connectionOKDelegate,
                                                         Delegates::SimpleDelegate<> noConnectionDelegate) {
    auto& engine = Platform::Engine::Current();
    if (PimApp::IsDebug()) engine.log().Info("Checking Internet connection...");
    auto request =
        Platform::Http::HttpClient::Of(engine).Send({Method::Get, Settings().probeUrl, {}, {}, Settings().caFile});
    // A probe host that accepts and never answers would keep its callers waiting for good.
    co_await WaitForRequest(request);
    // One branch runs per finished probe, and an empty delegate is skipped.
    if (!request.error().empty()) {
        if (PimApp::IsDebug()) engine.log().Error("Internet connection error: " + request.error());
        if (noConnectionDelegate) noConnectionDelegate();
    } else {
        if (PimApp::IsDebug()) engine.log().Info("Internet connection found!");
        if (connectionOKDelegate) connectionOKDelegate();
    }
}

}  // namespace Kelvo::Framework::Managers
