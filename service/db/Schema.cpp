/*
 * Brings a database of an older layout up to the current one. The table holds one step per
 * version, and Migrate enters it at the version recorded in the database, running each step's SQL,
 * then its data function if it has one, then recording the new version. WebService calls it inside
 * a single Database::Write at start, before other code touches the tables. To change the layout,
 * append a step and raise CURRENT_VERSION by one. A step that databases have already passed does
 * not run on them again, so editing it changes new databases only.
 */
#include "service/db/Schema.h"

#include "service/db/DatabaseError.h"
#include "service/store/AccountStore.h"

#include <array>
#include <string>
#include <string_view>

namespace Service {

namespace {

// One entry of the migration table. The two SQL texts of a step must build the same layout,
// because the stores' shared SQL runs on both. They differ where the types do: INTEGER holds 64
// bits in SQLite but 32 in PostgreSQL, so ids and times in seconds are BIGINT there, and BLOB
// becomes BYTEA. SQLite numbers an INTEGER PRIMARY KEY by itself, while PostgreSQL needs the
// identity clause on game_sessions.
struct Step {
    // May hold several statements, whose order counts: players is created before the tables that
    // reference it. The second step drops failures and reset_grants and creates them anew, since
    // rows without a source cannot fit the new columns; lockout counts and open grants from before
    // are lost, while existing players stay and get answer_folded 0.
    std::string_view sql;
    // The same step where PostgreSQL needs other words (its types); empty: `sql`.
    std::string_view postgres;
    // What the SQL cannot do, run after it.
    void (*data)(Connection&) = nullptr;
};

// Step n takes a database from version n to version n + 1.
constexpr std::array<Step, Schema::CURRENT_VERSION> STEPS = {{
    {R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY,
    username TEXT NOT NULL,
    username_key TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    avatar TEXT NOT NULL DEFAULT '',
    edad TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT '1',
    recovery_method INTEGER NOT NULL CHECK (recovery_method IN (1, 2)),
    question_id TEXT,
    answer_hash TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE recovery_choices (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    list_key TEXT NOT NULL,
    position INTEGER NOT NULL,
    choice_id TEXT NOT NULL,
    answer TEXT NOT NULL,
    PRIMARY KEY (player_id, list_key, position)
);
CREATE TABLE failures (
    kind TEXT NOT NULL,
    subject TEXT NOT NULL,
    count INTEGER NOT NULL,
    first_at INTEGER NOT NULL,
    blocked_until INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (kind, subject)
);
CREATE TABLE reset_grants (
    player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL
);
CREATE TABLE questions (
    id TEXT PRIMARY KEY,
    position INTEGER NOT NULL UNIQUE,
    question TEXT NOT NULL,
    status TEXT NOT NULL
);
CREATE TABLE decoys (
    pool TEXT NOT NULL,
    answer TEXT NOT NULL,
    PRIMARY KEY (pool, answer)
);
CREATE TABLE catalog_texts (
    name TEXT PRIMARY KEY,
    base TEXT NOT NULL,
    en TEXT NOT NULL,
    fr TEXT NOT NULL
);
CREATE TABLE apps (
    id INTEGER PRIMARY KEY,
    slug TEXT NOT NULL,
    title TEXT NOT NULL,
    brief TEXT NOT NULL,
    picture TEXT NOT NULL,
    appstore TEXT NOT NULL,
    googleplay TEXT NOT NULL,
    windows_store TEXT NOT NULL,
    apk TEXT NOT NULL,
    ios_version TEXT NOT NULL,
    android_version TEXT NOT NULL,
    windows_version TEXT NOT NULL,
    recommended INTEGER NOT NULL
);
CREATE TABLE media (
    name TEXT PRIMARY KEY,
    content_type TEXT NOT NULL,
    bytes BLOB NOT NULL
);
CREATE TABLE game_sessions (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    game_id INTEGER NOT NULL,
    date_start TEXT NOT NULL,
    date_end TEXT NOT NULL,
    end_key INTEGER,
    user_agent TEXT NOT NULL,
    game_info TEXT,
    game_data TEXT,
    digest TEXT NOT NULL UNIQUE,
    received_at INTEGER NOT NULL
);
CREATE INDEX game_sessions_saves ON game_sessions (player_id, game_id, end_key)
    WHERE game_data IS NOT NULL;
CREATE TABLE trophies (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    game_id INTEGER NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (player_id, game_id)
);
CREATE TABLE seed_state (
    name TEXT PRIMARY KEY,
    loaded_at INTEGER NOT NULL
);
)sql",
     R"sql(
CREATE TABLE players (
    id BIGINT PRIMARY KEY,
    username TEXT NOT NULL,
    username_key TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    avatar TEXT NOT NULL DEFAULT '',
    edad TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT '1',
    recovery_method INTEGER NOT NULL CHECK (recovery_method IN (1, 2)),
    question_id TEXT,
    answer_hash TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE TABLE recovery_choices (
    player_id BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    list_key TEXT NOT NULL,
    position INTEGER NOT NULL,
    choice_id TEXT NOT NULL,
    answer TEXT NOT NULL,
    PRIMARY KEY (player_id, list_key, position)
);
CREATE TABLE failures (
    kind TEXT NOT NULL,
    subject TEXT NOT NULL,
    count INTEGER NOT NULL,
    first_at BIGINT NOT NULL,
    blocked_until BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (kind, subject)
);
CREATE TABLE reset_grants (
    player_id BIGINT PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    expires_at BIGINT NOT NULL
);
CREATE TABLE questions (
    id TEXT PRIMARY KEY,
    position INTEGER NOT NULL UNIQUE,
    question TEXT NOT NULL,
    status TEXT NOT NULL
);
CREATE TABLE decoys (
    pool TEXT NOT NULL,
    answer TEXT NOT NULL,
    PRIMARY KEY (pool, answer)
);
CREATE TABLE catalog_texts (
    name TEXT PRIMARY KEY,
    base TEXT NOT NULL,
    en TEXT NOT NULL,
    fr TEXT NOT NULL
);
CREATE TABLE apps (
    id BIGINT PRIMARY KEY,
    slug TEXT NOT NULL,
    title TEXT NOT NULL,
    brief TEXT NOT NULL,
    picture TEXT NOT NULL,
    appstore TEXT NOT NULL,
    googleplay TEXT NOT NULL,
    windows_store TEXT NOT NULL,
    apk TEXT NOT NULL,
    ios_version TEXT NOT NULL,
    android_version TEXT NOT NULL,
    windows_version TEXT NOT NULL,
    recommended INTEGER NOT NULL
);
CREATE TABLE media (
    name TEXT PRIMARY KEY,
    content_type TEXT NOT NULL,
    bytes BYTEA NOT NULL
);
CREATE TABLE game_sessions (
    id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    player_id BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    game_id BIGINT NOT NULL,
    date_start TEXT NOT NULL,
    date_end TEXT NOT NULL,
    end_key BIGINT,
    user_agent TEXT NOT NULL,
    game_info TEXT,
    game_data TEXT,
    digest TEXT NOT NULL UNIQUE,
    received_at BIGINT NOT NULL
);
CREATE INDEX game_sessions_saves ON game_sessions (player_id, game_id, end_key)
    WHERE game_data IS NOT NULL;
CREATE TABLE trophies (
    player_id BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    game_id BIGINT NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (player_id, game_id)
);
CREATE TABLE seed_state (
    name TEXT PRIMARY KEY,
    loaded_at BIGINT NOT NULL
);
)sql"},
    // Lockout counts keyed by a keyed hash of what was typed (never the text itself), per
    // name and client address; reset grants bound to the address that recovered; answers
    // of new accounts hashed without regard to letter case.
    {R"sql(
DROP TABLE failures;
CREATE TABLE failures (
    kind TEXT NOT NULL,
    subject TEXT NOT NULL,
    source TEXT NOT NULL,
    count INTEGER NOT NULL,
    first_at INTEGER NOT NULL,
    blocked_until INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (kind, subject, source)
);
DROP TABLE reset_grants;
CREATE TABLE reset_grants (
    player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    source TEXT NOT NULL,
    expires_at INTEGER NOT NULL
);
ALTER TABLE players ADD COLUMN answer_folded INTEGER NOT NULL DEFAULT 0;
)sql",
     R"sql(
DROP TABLE failures;
CREATE TABLE failures (
    kind TEXT NOT NULL,
    subject TEXT NOT NULL,
    source TEXT NOT NULL,
    count INTEGER NOT NULL,
    first_at BIGINT NOT NULL,
    blocked_until BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (kind, subject, source)
);
DROP TABLE reset_grants;
CREATE TABLE reset_grants (
    player_id BIGINT PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    source TEXT NOT NULL,
    expires_at BIGINT NOT NULL
);
ALTER TABLE players ADD COLUMN answer_folded INTEGER NOT NULL DEFAULT 0;
)sql"},
    // User names folded in every alphabet: the stored keys are folded anew, and a folded
    // name that accounts stored apart now share is kept here, so that it cannot be
    // registered again while each of them keeps its exact name as its key.
    {R"sql(
CREATE TABLE shared_name_keys (
    name_key TEXT PRIMARY KEY
);
)sql",
     {},
     &AccountStore::FoldStoredNames},
}};

}  // namespace

// A database that has had no step applied reports 0, which makes Migrate begin with the first
// entry.
int Schema::Version(Connection& connection) { return connection.SchemaVersion(); }

// Opens no transaction of its own and relies on the caller's, so that a failing step undoes the
// earlier ones too. The write may be run again by the store; that works because the version is
// read afresh each time and all effects stay in the database.
void Schema::Migrate(Connection& connection) {
    const int found = Version(connection);
    // Checked before anything is changed, as this program has no steps for a layout it does not
    // know. An equal version passes and the loop below runs zero times.
    if (found > CURRENT_VERSION) {
        throw DatabaseError("the database was written by a newer pimapp-service (layout " + std::to_string(found) +
                            ")");
    }
    // With three steps, a database at version 1 runs STEPS[1] and STEPS[2] and ends at version 3;
    // a new one runs all three.
    for (int version = found; version < CURRENT_VERSION; ++version) {
        const Step& step = STEPS[static_cast<std::size_t>(version)];
        // An empty PostgreSQL text means the common one serves both, as in the third step, whose
        // single table has only a TEXT column.
        const bool own = connection.dialect() == Dialect::Postgres && !step.postgres.empty();
        connection.ExecuteScript(own ? step.postgres : step.sql);
        // Must follow the script: the third step's function folds the stored names and needs the
        // shared_name_keys table that its SQL has just created.
        if (step.data) step.data(connection);
        // Recorded after each step, in the same transaction as its changes, so the stored number
        // and the actual layout are committed together.
        connection.SetSchemaVersion(version + 1);
    }
}

}  // namespace Service
