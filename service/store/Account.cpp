/*
 * Builds the player record for the app by copying chosen fields one by one, the id as text.
 */
#include "service/store/Account.h"

#include <string>

namespace Service {

Kelvo::Framework::Web::PlayerData Account::ToPlayerData() const {
    Kelvo::Framework::Web::PlayerData player(std::to_string(id), username);
    player.avatar = avatar;
    player.edad = edad;
    player.status = status;
    return player;
}

}  // namespace Service
