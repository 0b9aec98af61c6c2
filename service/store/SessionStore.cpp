/*
 * Stores reported play sessions and finds the newest save among them. Store first resolves each
 * distinct player id in one read, then goes through the report in chunks: it prepares the rows of
 * a chunk outside the write, then inserts them and adds their trophies inside it. The digest
 * column decides whether a session is new, and only new ones can earn a trophy. LatestSave relies
 * on the end_key that Store computes.
 */
#include "service/store/SessionStore.h"

#include "platform/json/Json.h"
#include "platform/system/DateTime.h"
#include "service/security/Secrets.h"
#include "service/store/TrophyStore.h"
#include "service/text/TextRules.h"

#include <algorithm>
#include <map>

namespace Service {

namespace {

using Kelvo::Framework::Web::GameSessionData;

// Date strings do not sort as text (the year has no leading zeros); this number does.
std::int64_t EndKey(const Platform::DateTime& date) {
    // Each field takes two decimal digits below the year, so 2024-03-05 07:08:09 becomes
    // 20240305070809. The LL factor comes first to keep the whole sum in 64 bits.
    return ((((date.year * 100LL + date.month) * 100 + date.day) * 100 + date.hour) * 100 + date.minute) * 100 +
           date.second;
}

// Seconds since the epoch of a date read as UTC (the app's dates carry no zone, hence
// the day of slack).
std::int64_t EpochSeconds(const Platform::DateTime& date) {
    // Years are counted from March, which puts the leap day at the end of a year; January and
    // February belong to the year before.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Taking off 399 makes the division round down for negative years too, so yearOfEra stays
    // within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // March counts as month 0, and the 153 / 5 formula gives the days before each month: 0 for
    // March, 31 for April, 61 for May.
    const std::int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4 and dayOfEra 135080, so 584388 + 135080 - 719468 gives day 0.
    const std::int64_t days = era * 146097 + dayOfEra - 719468;
    return days * 86400 + date.hour * 3600 + date.minute * 60 + date.second;
}

std::optional<Platform::DateTime> DateOf(const std::string& text) {
    auto date = Platform::DateTime::Parse(text);
    if (!date || !date->IsValid()) return std::nullopt;
    return date;
}

// What a session is stored as, worked out before the write.
struct Row {
    std::int64_t player = 0;
    // Points into the vector given to Store, which must stay unchanged while the rows are in use.
    const GameSessionData* session = nullptr;
    // Empty when the end date cannot be read; the session is stored all the same, with a NULL key.
    std::optional<std::int64_t> endKey;
    std::optional<std::string> gameInfo;
    std::string digest;
};

}  // namespace

ReportOutcome SessionStore::Store(const std::vector<GameSessionData>& sessions, std::int64_t now) {
    ReportOutcome outcome;
    std::map<std::string, std::optional<std::int64_t>> players;
    // Each distinct id is entered once with no number; those still without one after the read are
    // unknown players.
    for (const GameSessionData& session : sessions) players.try_emplace(session.player_id);
    _database.Read([&](Connection& db) {
        Statement known = db.Prepare("SELECT 1 FROM players WHERE id = ?1;");
        for (auto& [text, id] : players) {
            const auto number = TextRules::PlayerId(text);
            if (!number) continue;
            known.Bind(1, *number);
            if (known.Step()) id = *number;
            known.Reset();
        }
    });

    for (std::size_t first = 0; first < sessions.size(); first += CHUNK) {
        std::vector<Row> rows;
        for (std::size_t i = first; i < std::min(sessions.size(), first + CHUNK); ++i) {
            const GameSessionData& session = sessions[i];
            const auto player = players.at(session.player_id);
            const auto start = DateOf(session.date_start);
            const auto end = DateOf(session.date_end);
            // A date that cannot be read never counts as ahead, so it does not keep a session out.
            const bool ahead = (start && EpochSeconds(*start) > now + FUTURE_SLACK_SECONDS) ||
                               (end && EpochSeconds(*end) > now + FUTURE_SLACK_SECONDS);
            if (!player || ahead) {
                ++outcome.noprocessed;
                continue;
            }
            // JSON and digest are made here, before the write, to keep the time spent in the write
            // short.
            rows.push_back({*player, &session, end ? std::optional(EndKey(*end)) : std::nullopt,
                            session.game_info ? std::optional(Platform::Json::Write(*session.game_info)) : std::nullopt,
                            Secrets::Digest(Platform::Json::Write(session))});
        }
        if (rows.empty()) continue;
        // What earlier chunks earned is taken off. If the first chunk earns 100, the next has an
        // allowance of 0: its sessions are still stored but earn nothing.
        const int allowance = MAX_TROPHIES_PER_REPORT - outcome.trophies;
        outcome.trophies += _database.Write([&](Connection& db) {
            Statement insert = db.Prepare(
                "INSERT INTO game_sessions (player_id, game_id, date_start, date_end, end_key, user_agent, game_info, "
                "game_data, digest, received_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) "
                "ON CONFLICT (digest) DO NOTHING;");
            std::map<std::pair<std::int64_t, std::int64_t>, int> earned;
            int trophies = 0;
            for (const Row& row : rows) {
                insert.Bind(1, row.player)
                    .Bind(2, row.session->game_id)
                    .Bind(3, row.session->date_start)
                    .Bind(4, row.session->date_end);
                if (row.endKey) {
                    insert.Bind(5, *row.endKey);
                } else {
                    // The statement is reused for every row, so a missing key is bound as NULL
                    // explicitly.
                    insert.BindNull(5);
                }
                insert.Bind(6, row.session->user_agent)
                    .Bind(7, row.gameInfo)
                    .Bind(8, row.session->game_data)
                    .Bind(9, row.digest)
                    .Bind(10, now)
                    .Run();
                insert.Reset();
                // A session whose digest is already stored changes no row and earns nothing. No
                // other statement may change rows between the insert and this test.
                if (db.changes() > 0 && trophies < allowance) {
                    ++earned[{row.player, row.session->game_id}];
                    ++trophies;
                }
            }
            // Trophies are summed per player and game, so each pair needs one update, made in the
            // same write as its sessions.
            for (const auto& [key, count] : earned) TrophyStore::Add(db, key.first, key.second, count);
            return trophies;
        });
        outcome.processed += static_cast<int>(rows.size());
    }
    return outcome;
}

std::optional<SavedGame> SessionStore::LatestSave(std::int64_t playerId, std::int64_t gameId) {
    return _database.Read([&](Connection& db) -> std::optional<SavedGame> {
        // Sessions without an end key are used only when no save has one. Among equal keys the
        // higher id wins.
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
