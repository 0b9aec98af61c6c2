/*
 * Builds the endpoint handlers from the shared stores and gives the router one closure per path,
 * along with the body limit, worker pool and memory cost that path needs. The closures refer to
 * handlers held as members here, so a request runs from the router through a pool thread straight
 * into this object. Registering also tells the memory budget how much one client address may hold,
 * a figure taken from the largest form, the session report.
 */
#include "service/ApiEndpoints.h"

#include "records/Endpoints.h"

#include <string>

namespace Service {

namespace Endpoints = Kelvo::Framework::Web::Endpoints;

// The handlers take the member `_media`, not the parameter, which is moved from by then. This
// relies on `_media` being declared before them.
ApiEndpoints::ApiEndpoints(ServiceParts& parts, MediaUrls media)
    : _budget(parts.budget),
      _media(std::move(media)),
      _login(parts.accounts, parts.limiter, parts.hasher),
      _registration(parts.accounts, parts.catalog, parts.factory, parts.limiter),
      _recoveryBegin(parts.accounts, parts.catalog, parts.choices, parts.limiter),
      _recoveryEnd(parts.accounts, parts.catalog, parts.choices, parts.limiter, parts.grants, parts.hasher, parts.seal),
      _reset(parts.accounts, parts.grants, parts.limiter, parts.hasher, parts.clock),
      _catalog(parts.catalog),
      _appInfo(parts.apps, _media),
      _version(parts.apps),
      _trophies(parts.trophies),
      _recommendations(parts.apps, _media),
      _report(parts.sessions, parts.clock, parts.log),
      _loadGame(parts.sessions),
      _pictures(parts.media) {}

void ApiEndpoints::Register(RequestRouter& router, WorkerPool& requests, WorkerPool& hashing, WorkerPool& large,
                            std::size_t reportBodyLimit) {
    const auto api = [](std::string_view path) { return std::string(Endpoints::API_BASE).append(path); };
    // The outer closure borrows locals and is used only during this call. The inner one, which the
    // router keeps, captures just the handler member, so it stays valid after Register returns.
    const auto post = [&](const auto& endpoint, auto& handler, WorkerPool& pool, std::size_t limit = FORM_BODY_LIMIT,
                          BodyCost cost = {}) {
        router.Post(
            api(endpoint.Path()), limit, pool,
            [&handler](const FormFields& form, const std::string& address) {
                // Settled at compile time: a handler that accepts the client's address receives
                // it, and any other gets the form alone.
                if constexpr (requires { handler.Handle(form, address); }) {
                    return handler.Handle(form, address);
                } else {
                    return handler.Handle(form);
                }
            },
            cost);
    };
    const auto get = [&](const auto& endpoint, RequestRouter::Handler handler) {
        router.Get(api(endpoint.Path()), requests, std::move(handler));
    };
    post(Endpoints::USER_SESSION, _login, hashing);
    post(Endpoints::USER_REGISTER, _registration, hashing);
    // Runs on the request pool, unlike its neighbours: this handler is given no hasher.
    post(Endpoints::RECOVER_BEGIN, _recoveryBegin, requests);
    // Both ends of a recovery come to this path; the handler tells them apart.
    post(Endpoints::RECOVER_END_METHOD_1, _recoveryEnd, hashing);
    post(Endpoints::USER_RESET, _reset, hashing);
    get(Endpoints::CATALOG_TERMS, [this] { return _catalog.Terms(); });
    get(Endpoints::CATALOG_PRIVACY, [this] { return _catalog.Privacy(); });
    get(Endpoints::CATALOG_QUESTION, [this] { return _catalog.Questions(); });
    // The name after the folder is ignored; the answer is Missing() whatever it was.
    router.GetWithParameter(api(CatalogEndpoint::FOLDER), {}, requests,
                            [this](std::string_view) { return _catalog.Missing(); });
    router.GetWithParameter(api(Endpoints::APP_INFO.Head()), std::string(Endpoints::APP_INFO.Tail()), requests,
                            [this](std::string_view id) { return _appInfo.Handle(id); });
    post(Endpoints::VALIDATE_VERSION, _version, requests);
    post(Endpoints::TROPHIES, _trophies, requests);
    post(Endpoints::RECOMMENDATIONS, _recommendations, requests);
    // The field's name, "=" and the text.
    const BodyCost reportCost{SessionReportEndpoint::MAX_TEXT_BYTES + 64, SessionReportEndpoint::READING_COST};
    post(Endpoints::REPORT_SESSIONS, _report, large, reportBodyLimit, reportCost);
    // The smaller limit bounds the text, and the reading cost is added on top: limits of 10 and 8
    // MiB with a cost of 3 would allow 8 * (1 + 3) = 32 MiB.
    _budget.AllowPerAddress(std::min(reportBodyLimit, reportCost.decodedLimit) * (1 + reportCost.readingCost));
    post(Endpoints::LOAD_GAME, _loadGame, large);
    // Registered without the API base, unlike the paths above.
    router.GetPublic(std::string(MediaUrls::PATH), requests,
                     [this](std::string_view name) { return _pictures.Handle(name); });
}

}  // namespace Service
