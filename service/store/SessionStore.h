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
    // Sessions of no known player, and sessions dated more than a day ahead.
    int noprocessed = 0;
    // Trophies that this report earned.
    int trophies = 0;
};

struct SavedGame {
    std::string gameData;
    std::string dateEnd;
};

// Reported periods of play. A session is known by a digest of its whole content, so a
// report sent again after a lost reply stores nothing twice, and a report is stored in
// writes of at most CHUNK sessions: a large one never holds the writer for long, and
// whatever part of it a failure left stored is recognised when it comes again.
class SessionStore {
public:
    static constexpr std::size_t CHUNK = 1000;
    // What one report can earn at most: a token holder cannot make a player's count
    // whatever they like in one go.
    static constexpr int MAX_TROPHIES_PER_REPORT = 100;
    // A session that starts or ends later than this after `now` would stay the newest
    // save for ever; such dates are not stored.
    static constexpr std::int64_t FUTURE_SLACK_SECONDS = 24 * 60 * 60;

    explicit SessionStore(Database& database) : _database(database) {}

    [[nodiscard]] ReportOutcome Store(const std::vector<Kelvo::Framework::Web::GameSessionData>& sessions,
                                      std::int64_t now);
    // The save of the session that ended last among those of the player and game that
    // carry one; a session without one says nothing about the game's progress.
    [[nodiscard]] std::optional<SavedGame> LatestSave(std::int64_t playerId, std::int64_t gameId);

private:
    Database& _database;
};

}  // namespace Service
