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

// What a body costs while it is read and worked on (see HttpHandler::Admission).
struct BodyCost {
    std::size_t decodedLimit = SIZE_MAX;
    std::size_t readingCost = 0;
};

// Every request of the HTTPS listener goes through here: the token check, the body's
// type and size limit, dispatch by path to the pool that runs it. API paths need the
// app token; public paths (the pictures, fetched without it) do not.
class RequestRouter final : public HttpHandler {
public:
    static constexpr const char* TOKEN_HEADER = "X-pimpimpim-app-token";

    using FormHandler = std::function<Reply(const FormFields&, const std::string& clientAddress)>;
    using Handler = std::function<Reply()>;
    // Called with the text that a route's parameter stands for.
    using PathHandler = std::function<Reply(std::string_view parameter)>;

    RequestRouter(ServiceLog& log, std::string token);

    void Post(std::string path, std::size_t bodyLimit, WorkerPool& pool, FormHandler handler,
              BodyCost cost = BodyCost{});
    // GET of exactly `path`.
    void Get(std::string path, WorkerPool& pool, Handler handler);
    // GET of `head`, any text, `tail`; with an empty tail, of every path below `head`.
    void GetWithParameter(std::string head, std::string tail, WorkerPool& pool, PathHandler handler);
    // GET of every path below `prefix`, without the token.
    void GetPublic(std::string prefix, WorkerPool& pool, PathHandler handler);

    [[nodiscard]] Admission Admit(const HttpRequest& request) override;
    [[nodiscard]] Reply Respond(const HttpRequest& request, std::optional<FormFields> form) override;

private:
    struct PostRoute {
        std::size_t bodyLimit;
        WorkerPool* pool;
        FormHandler handler;
        BodyCost cost;
    };
    struct GetRoute {
        std::string head;
        std::string tail;
        bool exact;
        bool needsToken;
        WorkerPool* pool;
        PathHandler handler;

        [[nodiscard]] std::optional<std::string_view> ParameterOf(std::string_view path) const;
    };

    [[nodiscard]] bool HasToken(const HttpRequest& request) const;
    // The route of `path`; the one with the longest head when several take it.
    [[nodiscard]] const GetRoute* FindGet(std::string_view path) const;

    ServiceLog& _log;
    std::string _token;
    std::map<std::string, PostRoute, std::less<>> _posts;
    std::vector<GetRoute> _gets;
};

}  // namespace Service
