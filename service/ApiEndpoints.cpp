/*
 * Builds the endpoints over the shared stores and binds each to its URL path. A request reaches
 * the router, which runs the handler given here on the pool named with it; the handler passes the
 * form, or the rest of the path, to the endpoint's Handle. The handlers refer to the endpoint
 * members of this object instead of owning copies.
 */
#include "service/ApiEndpoints.h"

#include <string>

namespace Service {

ApiEndpoints::ApiEndpoints(ServiceParts& parts, MediaUrls media)
    : _media(std::move(media)),
      _login(parts.accounts, parts.limiter, parts.hasher),
      _registration(parts.accounts, parts.catalog, parts.factory, parts.limiter),
      _recoveryBegin(parts.accounts, parts.catalog, parts.choices),
      _recoveryEnd(parts.accounts, parts.catalog, parts.choices, parts.limiter, parts.grants, parts.hasher),
      _reset(parts.accounts, parts.grants, parts.limiter, parts.hasher, parts.clock),
      _catalog(parts.catalog),
      _appInfo(parts.apps, _media),
      _version(parts.apps),
      _trophies(parts.trophies),
      _recommendations(parts.apps, _media),
      _report(parts.sessions, parts.clock, parts.budget, parts.log),
      _loadGame(parts.sessions),
      _pictures(parts.media) {}

// Called once the pools and the router exist. `base` and the two helper lambdas live only during
// this call; what the router receives refers to the endpoint members alone.
void ApiEndpoints::Register(RequestRouter& router, WorkerPool& requests, WorkerPool& hashing,
                            std::size_t reportBodyLimit) {
    const std::string base = API_BASE;
    const auto post = [&](const char* path, auto& endpoint, WorkerPool& pool, std::size_t limit = FORM_BODY_LIMIT) {
        router.Post(base + path, limit, pool, [&endpoint](const FormFields& form, const std::string& address) {
            // Decided at compile time for each endpoint: one whose Handle accepts the client
            // address gets it, the others get the form only. Changing a Handle signature can
            // therefore switch the branch without an error here.
            if constexpr (requires { endpoint.Handle(form, address); }) {
                return endpoint.Handle(form, address);
            } else {
                return endpoint.Handle(form);
            }
        });
    };
    const auto get = [&](const char* prefix, auto& endpoint) {
        router.Get(base + prefix, requests, [&endpoint](std::string_view rest) { return endpoint.Handle(rest); });
    };
    post("/user/session", _login, hashing);
    post("/user/register", _registration, hashing);
    post("/user/recover/begin", _recoveryBegin, requests);
    post("/user/recover/end", _recoveryEnd, hashing);
    post("/user/reset", _reset, hashing);
    get("/catalog/", _catalog);
    get("/appinfo/", _appInfo);
    post("/game/validate_version", _version, requests);
    post("/game/trophies", _trophies, requests);
    post("/game/recomendations", _recommendations, requests);
    // The one form with its own limit, since a report carries whole sessions with their save
    // texts.
    post("/game/reportsessions", _report, requests, reportBodyLimit);
    post("/game/loadgame", _loadGame, requests);
    // Registered without API_BASE in front: MediaUrls::PATH is already the full path.
    router.GetPublic(std::string(MediaUrls::PATH), requests,
                     [this](std::string_view name) { return _pictures.Handle(name); });
}

}  // namespace Service
