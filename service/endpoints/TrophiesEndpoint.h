#pragma once

#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/store/TrophyStore.h"

namespace Service {

// `Endpoints::TROPHIES`: 600 with the player's trophy count in the game (0 for a player
// or game with none); 601 when a field is missing or not a number.
class TrophiesEndpoint {
public:
    explicit TrophiesEndpoint(TrophyStore& trophies) : _trophies(trophies) {}

    [[nodiscard]] Reply Handle(const FormFields& form);

private:
    TrophyStore& _trophies;
};

}  // namespace Service
