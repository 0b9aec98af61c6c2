#pragma once

#include "service/ServiceClock.h"
#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/store/SessionStore.h"

namespace Service {

// POST "/game/reportsessions": "game_sessions", the JSON of a whole session list. 1000
// once every session is stored, with the counts of sessions processed (stored now or
// before) and not processed (of no known player) and the trophies earned; 1001 when the
// field is missing or is not such JSON, and nothing is stored.
class SessionReportEndpoint {
public:
    SessionReportEndpoint(SessionStore& sessions, const ServiceClock& clock) : _sessions(sessions), _clock(clock) {}

    [[nodiscard]] Reply Handle(const FormFields& form);

private:
    SessionStore& _sessions;
    const ServiceClock& _clock;
};

}  // namespace Service
