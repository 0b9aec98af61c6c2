#include "service/ApiEndpoints.h"

#include <string>

namespace Service {

ApiEndpoints::ApiEndpoints(ServiceParts& parts, MediaUrls media)
    : _media(std::move(media)),
      _login(parts.accounts, parts.failures, parts.hasher),
      _registration(parts.accounts, parts.catalog, parts.factory),
      _recoveryBegin(parts.accounts, parts.catalog, parts.choices),
      _recoveryEnd(parts.accounts, parts.catalog, parts.failures, parts.grants, parts.hasher),
      _reset(parts.accounts, parts.grants, parts.failures, parts.hasher, parts.clock),
      _catalog(parts.catalog),
      _appInfo(parts.apps, _media),
      _version(parts.apps),
      _trophies(parts.trophies),
      _recommendations(parts.apps, _media),
      _report(parts.sessions, parts.clock),
      _loadGame(parts.sessions),
      _pictures(parts.media) {}

void ApiEndpoints::Register(RequestRouter& router) {
    const std::string base = API_BASE;
    const auto post = [&](const char* path, auto& endpoint) {
        router.Post(base + path, [&endpoint](const FormFields& form) { return endpoint.Handle(form); });
    };
    const auto get = [&](const char* prefix, auto& endpoint) {
        router.Get(base + prefix, [&endpoint](std::string_view rest) { return endpoint.Handle(rest); });
    };
    post("/user/session", _login);
    post("/user/register", _registration);
    post("/user/recover/begin", _recoveryBegin);
    post("/user/recover/end", _recoveryEnd);
    post("/user/reset", _reset);
    get("/catalog/", _catalog);
    get("/appinfo/", _appInfo);
    post("/game/validate_version", _version);
    post("/game/trophies", _trophies);
    post("/game/recomendations", _recommendations);
    post("/game/reportsessions", _report);
    post("/game/loadgame", _loadGame);
    router.GetPublic(std::string(MediaUrls::PATH), [this](std::string_view name) { return _pictures.Handle(name); });
}

}  // namespace Service
