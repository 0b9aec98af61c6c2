/*
 * Builds the player records by moving by-value arguments into their fields; inside each
 * initializer the shared name means the parameter.
 */
#include "web/records/PlayerRecords.h"

#include <utility>

namespace Kelvo::Framework::Web {

PlayerData::PlayerData(std::string id, std::string username)
    : id(std::move(id)), username(std::move(username)) {}

LoggedUserData::LoggedUserData(PlayerData playerData, std::string date_lastLogin)
    : playerData(std::move(playerData)), date_lastLogin(std::move(date_lastLogin)) {}

}  // namespace Kelvo::Framework::Web
