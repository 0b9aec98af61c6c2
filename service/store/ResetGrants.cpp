#include "service/store/ResetGrants.h"

namespace Service {

void ResetGrants::Grant(std::int64_t playerId) {
    const std::int64_t expires = _clock.NowSeconds() + RESET_WINDOW_SECONDS;
    _database.WithConnection([&](Connection& db) {
        db.Prepare(
              "INSERT INTO reset_grants (player_id, expires_at) VALUES (?1, ?2) "
              "ON CONFLICT (player_id) DO UPDATE SET expires_at = excluded.expires_at;")
            .Bind(1, playerId)
            .Bind(2, expires)
            .Run();
    });
}

bool ResetGrants::IsValid(std::int64_t playerId) {
    const std::int64_t now = _clock.NowSeconds();
    return _database.WithConnection([&](Connection& db) {
        Statement statement = db.Prepare("SELECT 1 FROM reset_grants WHERE player_id = ?1 AND expires_at >= ?2;");
        statement.Bind(1, playerId).Bind(2, now);
        return statement.Step();
    });
}

}  // namespace Service
