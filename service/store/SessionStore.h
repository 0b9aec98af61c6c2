#pragma once

#include "records/SessionRecords.h"
#include "service/db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Service {

struct ReportOutcome {
    // Stored now or already stored by an earlier report.
    int processed = 0;
    // Sessions of no known player.
    int noprocessed = 0;
    // Trophies that this report earned.
    int trophies = 0;
};

struct SavedGame {
    std::string gameData;
    std::string dateEnd;
};

// Reported periods of play. A session is known by a digest of its whole content, so a
// report sent again after a lost reply stores nothing twice.
class SessionStore {
public:
    explicit SessionStore(Database& database) : _database(database) {}

    // All of the report or none of it.
    [[nodiscard]] ReportOutcome Store(const std::vector<Kelvo::Framework::Web::GameSessionData>& sessions,
                                      std::int64_t now);
    // The save of the session that ended last among those of the player and game that
    // carry one; a session without a save says nothing about the game's progress.
    [[nodiscard]] std::optional<SavedGame> LatestSave(std::int64_t playerId, std::int64_t gameId);

private:
    Database& _database;
};

}  // namespace Service
