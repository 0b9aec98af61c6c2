#include "service/endpoints/TrophiesEndpoint.h"

#include "records/EngagementRecords.h"
#include "service/endpoints/Envelope.h"
#include "service/endpoints/ServiceResultCodes.h"
#include "service/text/TextRules.h"

namespace Service {

namespace Endpoints = Kelvo::Framework::Web::Endpoints;
using Kelvo::Framework::Web::TrophiesData;

Reply TrophiesEndpoint::Handle(const FormFields& form) {
    const auto [gameId, playerId] = form.Values(Endpoints::TROPHIES);
    const auto game = gameId ? TextRules::Decimal(*gameId) : std::nullopt;
    const auto player = playerId ? TextRules::PlayerId(*playerId) : std::nullopt;
    if (!game || !player) return Reply::Json(Outcome<TrophiesData>(ETrophiesResult::MissingParameters));
    auto reply = Outcome<TrophiesData>(ETrophiesResult::Ok);
    reply.trophies = _trophies.Count(*player, *game);
    return Reply::Json(reply);
}

}  // namespace Service
