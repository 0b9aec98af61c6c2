#pragma once

#include "service/ServiceClock.h"
#include "service/db/Database.h"

#include <cstdint>
#include <string>

namespace Service {

// The right to set a new password that a successful recovery gives, to the client
// address that recovered (by its digest, `source`), for RESET_WINDOW_SECONDS and one
// use (the use is AccountStore::ResetPassword).
class ResetGrants {
public:
    static constexpr std::int64_t RESET_WINDOW_SECONDS = 10 * 60;

    ResetGrants(Database& database, const ServiceClock& clock) : _database(database), _clock(clock) {}

    // A new grant replaces an older one of the same player.
    void Grant(std::int64_t playerId, const std::string& source);
    [[nodiscard]] bool IsValid(std::int64_t playerId, const std::string& source);

private:
    Database& _database;
    const ServiceClock& _clock;
};

}  // namespace Service
