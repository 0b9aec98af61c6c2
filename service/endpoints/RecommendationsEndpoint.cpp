/*
 * Lists the games recommended beside the given one, each with its picture and a link for the store
 * that matches the device's system. Both form fields must be understood before AppStore is asked.
 * The entries keep the order in which the store returns them.
 */
#include "service/endpoints/RecommendationsEndpoint.h"

#include "records/EngagementRecords.h"
#include "records/ResultCodes.h"
#include "service/endpoints/Envelope.h"
#include "service/endpoints/StoreKind.h"
#include "service/text/TextRules.h"

namespace Service {

namespace Endpoints = Kelvo::Framework::Web::Endpoints;
using Kelvo::Framework::Web::ERecommendationsResult;
using Kelvo::Framework::Web::RecommendationsOnline;
using Kelvo::Framework::Web::RecommendationsOnlineData;

Reply RecommendationsEndpoint::Handle(const FormFields& form) {
    const auto [so, gameId] = form.Values(Endpoints::RECOMMENDATIONS);
    // `so` names the operating system; an absent or unknown one leaves `store` empty, which is
    // refused below along with a bad game id.
    const auto store = so ? StoreKinds::FromOs(*so) : std::nullopt;
    const auto game = gameId ? TextRules::Decimal(*gameId) : std::nullopt;
    if (!store || !game) {
        return Reply::Json(Outcome<RecommendationsOnlineData>(ERecommendationsResult::IncompleteURL));
    }
    auto reply = Outcome<RecommendationsOnlineData>(ERecommendationsResult::Ok);
    // Created before the loop, so a game without recommendations answers Ok with an empty list
    // rather than with no list.
    reply.list_recom.emplace();
    for (const App& app : _apps.Recommended(*game)) {
        RecommendationsOnline entry;
        entry.icon = _media.For(app.picture);
        entry.id = std::to_string(app.id);
        entry.imagename = _media.For(app.picture);
        // The link is the only field that depends on the device; the three picture fields share
        // one address.
        entry.link_descarga = StoreKinds::Link(app, *store);
        entry.mobile_icon = _media.For(app.picture);
        entry.title = app.title;
        reply.list_recom->push_back(std::move(entry));
    }
    return Reply::Json(reply);
}

}  // namespace Service
