/*
 * Turns session records into game data; a session without saved data yields an empty string
 * instead of a missing value.
 */
#include "web/records/SessionRecords.h"

#include <utility>

namespace Kelvo::Framework::Web {

GameData::GameData(std::string serializedGameData, std::string dateEnd)
    : game_data(std::move(serializedGameData)), date_end(std::move(dateEnd)) {}

GameData GameSessionData::ToGameData() const {
    return GameData(game_data.value_or(std::string()), date_end);
}

}  // namespace Kelvo::Framework::Web
