#pragma once

#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/store/SessionStore.h"

namespace Service {

// `Endpoints::LOAD_GAME`: 1100 with the `game_data` and `date_end` of the newest
// reported session of that player and game that carries a save; 1102 with both empty
// when there is none; 1101 when a field is missing or not a number.
class LoadGameEndpoint {
public:
    explicit LoadGameEndpoint(SessionStore& sessions) : _sessions(sessions) {}

    [[nodiscard]] Reply Handle(const FormFields& form);

private:
    SessionStore& _sessions;
};

}  // namespace Service
