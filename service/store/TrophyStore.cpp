/*
 * Keeps one row of trophies per player and game, read through the store's database but raised on
 * the caller's connection, so an addition belongs to the caller's write.
 */
#include "service/store/TrophyStore.h"

namespace Service {

int TrophyStore::Count(std::int64_t playerId, std::int64_t gameId) {
    return _database.Read([&](Connection& db) {
        Statement statement = db.Prepare("SELECT count FROM trophies WHERE player_id = ?1 AND game_id = ?2;");
        statement.Bind(1, playerId).Bind(2, gameId);
        // No row yet counts as 0.
        return statement.Step() ? static_cast<int>(statement.Integer(0)) : 0;
    });
}

void TrophyStore::Add(Connection& db, std::int64_t playerId, std::int64_t gameId, int trophies) {
    // With 3 stored, adding 2 leaves 5; the first addition inserts the row.
    db.Prepare(
          "INSERT INTO trophies (player_id, game_id, count) VALUES (?1, ?2, ?3) "
          "ON CONFLICT (player_id, game_id) DO UPDATE SET count = trophies.count + excluded.count;")
        .Bind(1, playerId)
        .Bind(2, gameId)
        .Bind(3, trophies)
        .Run();
}

}  // namespace Service
