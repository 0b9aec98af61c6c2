#pragma once

#include "service/ServiceLog.h"
#include "service/http/FormFields.h"
#include "service/http/Reply.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
}

namespace Service {

// Every request of the HTTPS listener goes through here: the token check, the body's
// size and shape, dispatch by path, and one log line per request. API paths need the
// app token; public paths (the pictures, fetched without it) do not.
class RequestRouter {
public:
    static constexpr const char* TOKEN_HEADER = "X-pimpimpim-app-token";

    using FormHandler = std::function<Reply(const FormFields&)>;
    // Called with what follows the registered prefix.
    using PathHandler = std::function<Reply(std::string_view rest)>;

    RequestRouter(ServiceLog& log, std::string token, std::size_t maxBodyBytes);

    void Post(std::string path, FormHandler handler);
    void Get(std::string prefix, PathHandler handler);
    void GetPublic(std::string prefix, PathHandler handler);

    // Installs the router as the server's only handler, for every method.
    void Attach(httplib::Server& server);

private:
    struct PrefixRoute {
        std::string prefix;
        PathHandler handler;
        bool needsToken;
    };

    [[nodiscard]] bool HasToken(const std::string& sent) const;
    [[nodiscard]] const PrefixRoute* FindGet(std::string_view path) const;

    ServiceLog& _log;
    std::string _token;
    std::size_t _maxBodyBytes;
    std::map<std::string, FormHandler, std::less<>> _posts;
    std::vector<PrefixRoute> _gets;
};

}  // namespace Service
