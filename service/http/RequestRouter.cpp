#include "service/http/RequestRouter.h"

#include "service/security/Secrets.h"

#include <httplib.h>

#include <algorithm>
#include <exception>

namespace Service {

namespace {

constexpr std::string_view FORM_TYPE = "application/x-www-form-urlencoded";
constexpr std::size_t LOGGED_PATH_LIMIT = 200;
// Every path, also one holding a decoded line break, which "." would not match.
const std::string ANY_PATH = R"([\s\S]*)";

// The media type without parameters ("; charset=UTF-8"), in lower case.
std::string MediaType(const std::string& contentType) {
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

// Paths arrive percent-decoded; a line break in one must not forge a log line.
std::string LoggedPath(std::string_view path) {
    std::string shown(path.substr(0, LOGGED_PATH_LIMIT));
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = '?';
    }
    if (path.size() > LOGGED_PATH_LIMIT) shown += "...";
    return shown;
}

void Send(httplib::Response& res, const Reply& reply, bool closeConnection) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType);
    // The body of a refused request may still be unread; it must not be taken
    // for the next request on the connection.
    if (closeConnection) res.set_header("Connection", "close");
}

}  // namespace

RequestRouter::RequestRouter(ServiceLog& log, std::string token, std::size_t maxBodyBytes)
    : _log(log), _token(std::move(token)), _maxBodyBytes(maxBodyBytes) {}

void RequestRouter::Post(std::string path, FormHandler handler) { _posts.emplace(std::move(path), std::move(handler)); }

void RequestRouter::Get(std::string prefix, PathHandler handler) {
    _gets.push_back({std::move(prefix), std::move(handler), true});
}

void RequestRouter::GetPublic(std::string prefix, PathHandler handler) {
    _gets.push_back({std::move(prefix), std::move(handler), false});
}

bool RequestRouter::HasToken(const std::string& sent) const { return Secrets::Equal(sent, _token); }

const RequestRouter::PrefixRoute* RequestRouter::FindGet(std::string_view path) const {
    const PrefixRoute* best = nullptr;
    for (const PrefixRoute& route : _gets) {
        if (path.starts_with(route.prefix) && (!best || route.prefix.size() > best->prefix.size())) best = &route;
    }
    return best;
}

void RequestRouter::Attach(httplib::Server& server) {
    const auto respond = [this](const httplib::Request& req, httplib::Response& res, const Reply& reply,
                                bool closeConnection) {
        Send(res, reply, closeConnection);
        _log.Info(req.method + " " + LoggedPath(req.path) + " " + std::to_string(reply.status));
    };
    const auto guarded = [this, respond](const httplib::Request& req, httplib::Response& res, auto&& work) {
        try {
            work();
        } catch (const std::exception& error) {
            _log.Error(req.method + " " + LoggedPath(req.path) + " failed: " + error.what());
            respond(req, res, Reply::Empty(500), true);
        }
    };
    const auto tokenMissing = [this](const httplib::Request& req) {
        return req.get_header_value_count(TOKEN_HEADER) != 1 || !HasToken(req.get_header_value(TOKEN_HEADER));
    };

    server.Post(ANY_PATH,
                [=, this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                    guarded(req, res, [&] {
                        if (tokenMissing(req)) return respond(req, res, Reply::Empty(401), true);
                        const auto route = _posts.find(req.path);
                        if (route == _posts.end()) return respond(req, res, Reply::Empty(404), true);
                        if (MediaType(req.get_header_value("Content-Type")) != FORM_TYPE) {
                            return respond(req, res, Reply::Empty(415), true);
                        }
                        const std::uint64_t announced = req.get_header_value<std::uint64_t>("Content-Length");
                        if (announced > _maxBodyBytes) return respond(req, res, Reply::Empty(413), true);
                        std::string body;
                        body.reserve(static_cast<std::size_t>(announced));
                        bool tooLarge = false;
                        const bool complete = reader([&](const char* data, std::size_t length) {
                            if (body.size() + length > _maxBodyBytes) {
                                tooLarge = true;
                                return false;
                            }
                            body.append(data, length);
                            return true;
                        });
                        if (tooLarge) return respond(req, res, Reply::Empty(413), true);
                        if (!complete) return respond(req, res, Reply::Empty(400), true);
                        const auto form = FormFields::Parse(body);
                        if (!form) return respond(req, res, Reply::Empty(400), false);
                        respond(req, res, route->second(*form), false);
                    });
                });

    server.Get(ANY_PATH, [=, this](const httplib::Request& req, httplib::Response& res) {
        guarded(req, res, [&] {
            const PrefixRoute* route = FindGet(req.path);
            if ((!route || route->needsToken) && tokenMissing(req)) return respond(req, res, Reply::Empty(401), true);
            if (!route) return respond(req, res, Reply::Empty(404), false);
            respond(req, res, route->handler(std::string_view(req.path).substr(route->prefix.size())), false);
        });
    });

    const auto refuse = [=](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader&) {
        respond(req, res, Reply::Empty(405), true);
    };
    server.Put(ANY_PATH, refuse);
    server.Patch(ANY_PATH, refuse);
    server.Delete(ANY_PATH, refuse);
    server.Options(ANY_PATH, [=](const httplib::Request& req, httplib::Response& res) {
        respond(req, res, Reply::Empty(405), true);
    });
}

}  // namespace Service
