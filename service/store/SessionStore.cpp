#include "service/store/SessionStore.h"

#include "platform/json/Json.h"
#include "platform/system/DateTime.h"
#include "service/db/Transaction.h"
#include "service/security/Secrets.h"
#include "service/store/TrophyStore.h"
#include "service/text/TextRules.h"

namespace Service {

namespace {

using Kelvo::Framework::Web::GameSessionData;

// Date strings do not sort as text (the year has no leading zeros); this number does.
std::optional<std::int64_t> EndKey(const std::string& dateEnd) {
    const auto date = Platform::DateTime::Parse(dateEnd);
    if (!date || !date->IsValid()) return std::nullopt;
    return ((((date->year * 100LL + date->month) * 100 + date->day) * 100 + date->hour) * 100 + date->minute) * 100 +
           date->second;
}

std::optional<std::int64_t> KnownPlayer(Connection& db, const std::string& playerId) {
    const auto id = TextRules::Decimal(playerId);
    if (!id) return std::nullopt;
    Statement statement = db.Prepare("SELECT id FROM players WHERE id = ?1;");
    statement.Bind(1, *id);
    if (!statement.Step()) return std::nullopt;
    return statement.Integer(0);
}

}  // namespace

ReportOutcome SessionStore::Store(const std::vector<GameSessionData>& sessions, std::int64_t now) {
    return _database.WithConnection([&](Connection& db) {
        ReportOutcome outcome;
        Transaction transaction(db);
        Statement insert = db.Prepare(
            "INSERT INTO game_sessions (player_id, game_id, date_start, date_end, end_key, user_agent, game_info, "
            "game_data, digest, received_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) "
            "ON CONFLICT (digest) DO NOTHING;");
        for (const GameSessionData& session : sessions) {
            const auto player = KnownPlayer(db, session.player_id);
            if (!player) {
                ++outcome.noprocessed;
                continue;
            }
            insert.Bind(1, *player).Bind(2, session.game_id).Bind(3, session.date_start).Bind(4, session.date_end);
            if (const auto key = EndKey(session.date_end)) {
                insert.Bind(5, *key);
            } else {
                insert.BindNull(5);
            }
            insert.Bind(6, session.user_agent)
                .Bind(7, session.game_info ? std::optional(Platform::Json::Write(*session.game_info)) : std::nullopt)
                .Bind(8, session.game_data)
                .Bind(9, Secrets::Digest(Platform::Json::Write(session)))
                .Bind(10, now)
                .Run();
            insert.Reset();
            ++outcome.processed;
            if (db.changes() > 0) {
                TrophyStore::Add(db, *player, session.game_id, 1);
                ++outcome.trophies;
            }
        }
        transaction.Commit();
        return outcome;
    });
}

std::optional<SavedGame> SessionStore::LatestSave(std::int64_t playerId, std::int64_t gameId) {
    return _database.WithConnection([&](Connection& db) -> std::optional<SavedGame> {
        Statement statement = db.Prepare(
            "SELECT game_data, date_end FROM game_sessions "
            "WHERE player_id = ?1 AND game_id = ?2 AND game_data IS NOT NULL "
            "ORDER BY end_key DESC NULLS LAST, id DESC LIMIT 1;");
        statement.Bind(1, playerId).Bind(2, gameId);
        if (!statement.Step()) return std::nullopt;
        return SavedGame{statement.Text(0), statement.Text(1)};
    });
}

}  // namespace Service
