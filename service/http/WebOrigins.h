#pragma once

#include "service/http/HttpHandler.h"
#include "service/http/RequestRouter.h"

#include <algorithm>

#include <string>
#include <vector>

namespace Service {

// Lets pages of the configured origins (the web build of the app, served from elsewhere)
// call the handler it wraps: their preflight is answered, and their replies name the
// origin back, so that the browser hands them to the page. An origin is allowed only when
// equal to one configured, byte for byte; any other origin, or none, gets exactly what
// the wrapped handler answers. Credentials are never allowed (the app sends none).
// Header only, as the probe's handler: the service's files keep their unity batches.
class WebOrigins final : public HttpHandler {
public:
    WebOrigins(HttpHandler& inner, std::vector<std::string> origins) : _inner(inner), _origins(std::move(origins)) {}

    [[nodiscard]] Admission Admit(const HttpRequest& request) override;
    [[nodiscard]] Reply Respond(const HttpRequest& request, std::optional<FormFields> form) override;

    // How long a browser may keep a preflight's answer.
    static constexpr int PREFLIGHT_SECONDS = 600;

private:
    [[nodiscard]] bool Allows(const HttpRequest& request) const;
    void Name(const HttpRequest& request, Reply& reply) const;

    HttpHandler& _inner;
    std::vector<std::string> _origins;
};

inline bool WebOrigins::Allows(const HttpRequest& request) const {
    if (request.HeaderCount("Origin") != 1) return false;
    const std::string origin = request.Header("Origin");
    return std::find(_origins.begin(), _origins.end(), origin) != _origins.end();
}

inline void WebOrigins::Name(const HttpRequest& request, Reply& reply) const {
    reply.headers.emplace_back("Vary", "Origin");
    if (Allows(request)) reply.headers.emplace_back("Access-Control-Allow-Origin", request.Header("Origin"));
}

inline HttpHandler::Admission WebOrigins::Admit(const HttpRequest& request) {
    if (request.method == "OPTIONS" && Allows(request)) {
        Reply preflight = Reply::Empty(204);
        Name(request, preflight);
        preflight.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST");
        std::string allowed = RequestRouter::TOKEN_HEADER;
        allowed += ", Content-Type";
        preflight.headers.emplace_back("Access-Control-Allow-Headers", std::move(allowed));
        preflight.headers.emplace_back("Access-Control-Max-Age", std::to_string(PREFLIGHT_SECONDS));
        return {preflight, 0, nullptr};
    }
    Admission admission = _inner.Admit(request);
    if (admission.answer) Name(request, *admission.answer);
    return admission;
}

inline Reply WebOrigins::Respond(const HttpRequest& request, std::optional<FormFields> form) {
    Reply reply = _inner.Respond(request, std::move(form));
    Name(request, reply);
    return reply;
}

}  // namespace Service
