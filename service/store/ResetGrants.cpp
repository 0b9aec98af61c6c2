/*
 * Keeps at most one row per player, holding the source and the expiry time. IsValid only checks
 * that row and leaves it in place, so it can be asked repeatedly within the window.
 */
#include "service/store/ResetGrants.h"

namespace Service {

void ResetGrants::Grant(std::int64_t playerId, const std::string& source) {
    const std::int64_t expires = _clock.NowSeconds() + RESET_WINDOW_SECONDS;
    _database.Write([&](Connection& db) {
        db.Prepare(
              "INSERT INTO reset_grants (player_id, source, expires_at) VALUES (?1, ?2, ?3) "
              "ON CONFLICT (player_id) DO UPDATE SET source = excluded.source, expires_at = excluded.expires_at;")
            .Bind(1, playerId)
            .Bind(2, source)
            .Bind(3, expires)
            .Run();
    });
}

bool ResetGrants::IsValid(std::int64_t playerId, const std::string& source) {
    const std::int64_t now = _clock.NowSeconds();
    return _database.Read([&](Connection& db) {
        // Player and source must both match. The last second counts: a grant made at 1000 expires
        // at 1600 and is still valid then.
        Statement statement =
            db.Prepare("SELECT 1 FROM reset_grants WHERE player_id = ?1 AND source = ?2 AND expires_at >= ?3;");
        statement.Bind(1, playerId).Bind(2, source).Bind(3, now);
        return statement.Step();
    });
}

}  // namespace Service
