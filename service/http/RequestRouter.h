#pragma once

#include "service/ServiceLog.h"
#include "service/http/HttpHandler.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Service {

// Every request of the HTTPS listener goes through here: the token check, the body's
// type and size limit, dispatch by path to the pool that runs it. API paths need the
// app token; public paths (the pictures, fetched without it) do not.
class RequestRouter final : public HttpHandler {
public:
    static constexpr const char* TOKEN_HEADER = "X-pimpimpim-app-token";

    using FormHandler = std::function<Reply(const FormFields&, const std::string& clientAddress)>;
    // Called with what follows the registered prefix.
    using PathHandler = std::function<Reply(std::string_view rest)>;

    RequestRouter(ServiceLog& log, std::string token);

    void Post(std::string path, std::size_t bodyLimit, WorkerPool& pool, FormHandler handler);
    void Get(std::string prefix, WorkerPool& pool, PathHandler handler);
    void GetPublic(std::string prefix, WorkerPool& pool, PathHandler handler);

    [[nodiscard]] Admission Admit(const HttpRequest& request) override;
    [[nodiscard]] Reply Respond(const HttpRequest& request, std::optional<FormFields> form) override;

private:
    struct PostRoute {
        std::size_t bodyLimit;
        WorkerPool* pool;
        FormHandler handler;
    };
    struct PrefixRoute {
        std::string prefix;
        WorkerPool* pool;
        PathHandler handler;
        bool needsToken;
    };

    [[nodiscard]] bool HasToken(const HttpRequest& request) const;
    [[nodiscard]] const PrefixRoute* FindGet(std::string_view path) const;

    ServiceLog& _log;
    std::string _token;
    std::map<std::string, PostRoute, std::less<>> _posts;
    std::vector<PrefixRoute> _gets;
};

}  // namespace Service
