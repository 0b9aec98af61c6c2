/*
 * Looks up how many trophies a player has in one game. Handle parses both ids from the form and
 * passes them to the trophy store, whose count goes straight into the reply.
 */
#include "service/endpoints/TrophiesEndpoint.h"

#include "records/EngagementRecords.h"
#include "service/endpoints/Envelope.h"
#include "service/endpoints/ServiceResultCodes.h"
#include "service/text/TextRules.h"

namespace Service {

using Kelvo::Framework::Web::TrophiesData;

Reply TrophiesEndpoint::Handle(const FormFields& form) {
    const std::string* gameId = form.Find("game_id");
    const std::string* playerId = form.Find("player_id");
    const auto game = gameId ? TextRules::Decimal(*gameId) : std::nullopt;
    const auto player = playerId ? TextRules::PlayerId(*playerId) : std::nullopt;
    // Absent and unparsable ids both arrive here as empty optionals, so the store is asked only
    // with two parsed ids.
    if (!game || !player) return Reply::Json(Outcome<TrophiesData>(ETrophiesResult::MissingParameters));
    auto reply = Outcome<TrophiesData>(ETrophiesResult::Ok);
    reply.trophies = _trophies.Count(*player, *game);
    return Reply::Json(reply);
}

}  // namespace Service
