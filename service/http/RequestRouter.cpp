/*
 * Routes requests in two steps. Admit looks at the head alone and either answers with an error or
 * names the body limit and pool; Respond later looks the same route up again and calls its
 * handler. POST paths match exactly, GET paths by longest prefix. Routes must be registered before
 * serving starts, as the tables have no lock.
 */
#include "service/http/RequestRouter.h"

#include "service/security/Secrets.h"

#include <algorithm>
#include <exception>

namespace Service {

namespace {

constexpr std::string_view FORM_TYPE = "application/x-www-form-urlencoded";

// The media type without parameters ("; charset=UTF-8"), in lower case.
std::string MediaType(const std::string& contentType) {
    // Without a semicolon, find gives npos and the whole text is kept. "Text/Plain ;
    // charset=UTF-8" becomes "text/plain".
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

HttpHandler::Admission AnswerNow(int status) { return {Reply::Empty(status), 0, nullptr}; }

}  // namespace

RequestRouter::RequestRouter(ServiceLog& log, std::string token) : _log(log), _token(std::move(token)) {}

void RequestRouter::Post(std::string path, std::size_t bodyLimit, WorkerPool& pool, FormHandler handler) {
    // emplace keeps the first route when a path is registered twice.
    _posts.emplace(std::move(path), PostRoute{bodyLimit, &pool, std::move(handler)});
}

void RequestRouter::Get(std::string prefix, WorkerPool& pool, PathHandler handler) {
    _gets.push_back({std::move(prefix), &pool, std::move(handler), true});
}

void RequestRouter::GetPublic(std::string prefix, WorkerPool& pool, PathHandler handler) {
    _gets.push_back({std::move(prefix), &pool, std::move(handler), false});
}

bool RequestRouter::HasToken(const HttpRequest& request) const {
    // A repeated token header is refused even if one of its values is right.
    return request.HeaderCount(TOKEN_HEADER) == 1 && Secrets::Equal(request.Header(TOKEN_HEADER), _token);
}

const RequestRouter::PrefixRoute* RequestRouter::FindGet(std::string_view path) const {
    const PrefixRoute* best = nullptr;
    for (const PrefixRoute& route : _gets) {
        // With "/a/" and "/a/b/" registered, "/a/b/c" goes to "/a/b/". Between equal prefixes the
        // first registered stays.
        if (path.starts_with(route.prefix) && (!best || route.prefix.size() > best->prefix.size())) best = &route;
    }
    return best;
}

HttpHandler::Admission RequestRouter::Admit(const HttpRequest& request) {
    if (request.method == "POST") {
        // Checked before the lookup, so a caller without the token gets 401 for known and unknown
        // paths alike.
        if (!HasToken(request)) return AnswerNow(401);
        const auto route = _posts.find(request.path);
        if (route == _posts.end()) return AnswerNow(404);
        if (MediaType(request.Header("Content-Type")) != FORM_TYPE) return AnswerNow(415);
        return {std::nullopt, route->second.bodyLimit, route->second.pool};
    }
    if (request.method == "GET") {
        const PrefixRoute* route = FindGet(request.path);
        // An unknown path also asks for the token first; only a public route skips it.
        if ((!route || route->needsToken) && !HasToken(request)) return AnswerNow(401);
        if (!route) return AnswerNow(404);
        return {std::nullopt, 0, route->pool};
    }
    return AnswerNow(405);
}

Reply RequestRouter::Respond(const HttpRequest& request, std::optional<FormFields> form) {
    try {
        if (request.method == "GET") {
            // Not null here, because Admit let the request through with the same lookup.
            const PrefixRoute* route = FindGet(request.path);
            // The handler gets a view into request.path, valid only while the request lives.
            return route->handler(std::string_view(request.path).substr(route->prefix.size()));
        }
        if (!form) return Reply::Empty(400);
        return _posts.find(request.path)->second.handler(*form, request.clientAddress);
    } catch (const std::exception& error) {
        // The client sees only a bare 500; the reason goes to the log.
        _log.Error(request.method + " " + request.LoggedPath() + " failed: " + error.what());
        return Reply::Empty(500);
    }
}

}  // namespace Service
