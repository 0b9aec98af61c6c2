/*
 * Picks from a request's head the route that takes it, then calls that route's handler once the
 * body is there. Admit either answers at once with an error or returns the route's limits and
 * pool; Respond looks the route up again by the same method and path, and so relies on Admit
 * having accepted them. The route tables are read without a lock, so routes have to be registered
 * before requests arrive.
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
    // Without a ';' find returns npos and substr takes the whole text.
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

HttpHandler::Admission AnswerNow(int status) { return {Reply::Empty(status), 0, nullptr, 0, 0}; }

}  // namespace

RequestRouter::RequestRouter(ServiceLog& log, std::string token) : _log(log), _token(std::move(token)) {}

void RequestRouter::Post(std::string path, std::size_t bodyLimit, WorkerPool& pool, FormHandler handler,
                         BodyCost cost) {
    // A path registered twice keeps its first route, as emplace does not overwrite.
    _posts.emplace(std::move(path), PostRoute{bodyLimit, &pool, std::move(handler), cost});
}

void RequestRouter::Get(std::string path, WorkerPool& pool, Handler handler) {
    // The wrapper drops the empty parameter, so exact routes share one handler type with the
    // others.
    _gets.push_back({std::move(path), {}, true, true, &pool, [handler = std::move(handler)](std::string_view) {
                         return handler();
                     }});
}

void RequestRouter::GetWithParameter(std::string head, std::string tail, WorkerPool& pool, PathHandler handler) {
    _gets.push_back({std::move(head), std::move(tail), false, true, &pool, std::move(handler)});
}

void RequestRouter::GetPublic(std::string prefix, WorkerPool& pool, PathHandler handler) {
    _gets.push_back({std::move(prefix), {}, false, false, &pool, std::move(handler)});
}

std::optional<std::string_view> RequestRouter::GetRoute::ParameterOf(std::string_view path) const {
    if (exact) return path == head ? std::optional<std::string_view>("") : std::nullopt;
    // The length check keeps head and tail from overlapping: with head "/a/" and tail "/b", the
    // path "/a/b" matches both but has 4 characters, not 5. "/a/x/b" gives "x".
    if (path.size() < head.size() + tail.size() || !path.starts_with(head) || !path.ends_with(tail)) {
        return std::nullopt;
    }
    return path.substr(head.size(), path.size() - head.size() - tail.size());
}

bool RequestRouter::HasToken(const HttpRequest& request) const {
    // A request that sends the header twice is refused, even if one value is right.
    return request.HeaderCount(TOKEN_HEADER) == 1 && Secrets::Equal(request.Header(TOKEN_HEADER), _token);
}

const RequestRouter::GetRoute* RequestRouter::FindGet(std::string_view path) const {
    const GetRoute* best = nullptr;
    for (const GetRoute& route : _gets) {
        // At equal head lengths the route registered first stays.
        if (route.ParameterOf(path) && (!best || route.head.size() > best->head.size())) best = &route;
    }
    return best;
}

HttpHandler::Admission RequestRouter::Admit(const HttpRequest& request) {
    if (request.method == "POST") {
        // Checked before the path, so a caller without the token gets 401 for known and unknown
        // paths alike.
        if (!HasToken(request)) return AnswerNow(401);
        const auto route = _posts.find(request.path);
        if (route == _posts.end()) return AnswerNow(404);
        if (MediaType(request.Header("Content-Type")) != FORM_TYPE) return AnswerNow(415);
        const PostRoute& post = route->second;
        return {std::nullopt, post.bodyLimit, post.pool, post.cost.decodedLimit, post.cost.readingCost};
    }
    if (request.method == "GET") {
        const GetRoute* route = FindGet(request.path);
        if ((!route || route->needsToken) && !HasToken(request)) return AnswerNow(401);
        if (!route) return AnswerNow(404);
        return {std::nullopt, 0, route->pool, 0, 0};
    }
    return AnswerNow(405);
}

Reply RequestRouter::Respond(const HttpRequest& request, std::optional<FormFields> form) {
    try {
        if (request.method == "GET") {
            const GetRoute* route = FindGet(request.path);
            // Both dereferences hold because Admit found a route for this same path.
            return route->handler(*route->ParameterOf(request.path));
        }
        if (!form) return Reply::Empty(400);
        return _posts.find(request.path)->second.handler(*form, request.clientAddress);
    } catch (const std::exception& error) {
        _log.Error(request.LoggedMethod() + " " + request.LoggedPath() + " failed: " + error.what());
        return Reply::Empty(500);
    }
}

}  // namespace Service
