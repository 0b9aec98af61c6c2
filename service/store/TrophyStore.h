#pragma once

#include "service/db/Database.h"

#include <cstdint>

namespace Service {

// Trophies per player and game: one for every period of play the service stores,
// plus what the seed gives the demo players.
class TrophyStore {
public:
    explicit TrophyStore(Database& database) : _database(database) {}

    [[nodiscard]] int Count(std::int64_t playerId, std::int64_t gameId);

    // Inside a write the caller runs.
    static void Add(Connection& db, std::int64_t playerId, std::int64_t gameId, int trophies);

private:
    Database& _database;
};

}  // namespace Service
