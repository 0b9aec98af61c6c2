#pragma once

#include "service/http/HttpHandler.h"

namespace Service {

// The connectivity probe: "OK" for a GET of "/", answered on the server's own thread.
class ProbeHandler final : public HttpHandler {
public:
    [[nodiscard]] Admission Admit(const HttpRequest& request) override {
        if (request.method == "GET" && request.path == "/")
            return {Reply{200, "OK", "text/plain", {}}, 0, nullptr, 0, 0};
        return {Reply::Empty(request.method == "GET" ? 404 : 405), 0, nullptr, 0, 0};
    }
    [[nodiscard]] Reply Respond(const HttpRequest&, std::optional<FormFields>) override { return Reply::Empty(404); }
};

}  // namespace Service
