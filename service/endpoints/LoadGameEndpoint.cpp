/*
 * Reads a player id and a game id from the form, fetches the latest save for the pair and returns
 * its data with its end date. Each refusal uses the same GameData record with its fields at their
 * defaults, so the client parses one shape whatever the result.
 */
#include "service/endpoints/LoadGameEndpoint.h"

#include "records/SessionRecords.h"
#include "service/endpoints/Envelope.h"
#include "service/endpoints/ServiceResultCodes.h"
#include "service/text/TextRules.h"

namespace Service {

namespace Endpoints = Kelvo::Framework::Web::Endpoints;
using Kelvo::Framework::Web::GameData;

Reply LoadGameEndpoint::Handle(const FormFields& form) {
    const auto [playerId, gameId] = form.Values(Endpoints::LOAD_GAME);
    // A field that is absent and one that does not parse both become nullopt, so the single check
    // below covers the two cases.
    const auto player = playerId ? TextRules::PlayerId(*playerId) : std::nullopt;
    const auto game = gameId ? TextRules::Decimal(*gameId) : std::nullopt;
    if (!player || !game) return Reply::Json(Outcome<GameData>(ELoadGameResult::MissingParameters));
    auto save = _sessions.LatestSave(*player, *game);
    if (!save) return Reply::Json(Outcome<GameData>(ELoadGameResult::NoSavedGame));
    auto reply = Outcome<GameData>(ELoadGameResult::Ok);
    reply.game_data = std::move(save->gameData);
    reply.date_end = save->dateEnd;
    return Reply::Json(reply);
}

}  // namespace Service
