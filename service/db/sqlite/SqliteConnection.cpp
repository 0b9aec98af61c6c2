/*
 * Opens one SQLite database, sets it up and runs SQL on it in two ways. ExecuteScript compiles,
 * runs and discards each statement of a text in turn, while Prepare keeps what it compiles and
 * lends it out, with an in-use flag to keep two users off the same copy. Statements handed out
 * borrow the handle and the flag, so they must be gone before the connection is.
 */
#include "service/db/sqlite/SqliteConnection.h"

#include "service/db/DatabaseError.h"
#include "service/db/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include <memory>
#include <string>

namespace Service {

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    // NOMUTEX leaves out SQLite's own locking of the connection, so only one thread at a time may
    // use it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        // A failed open can still leave a handle to release, and its message is copied before
        // that.
        sqlite3_close(_db);
        throw DatabaseError("cannot open " + file.string() + ": " + message);
    }
    try {
        // The wait comes first: switching the journal mode takes a lock that another
        // connection of the same database may hold for a moment.
        ExecuteScript(
            "PRAGMA busy_timeout=5000;"
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "PRAGMA foreign_keys=ON;");
        // SQLite answers a refused switch with the mode still in force rather than an error, so
        // the mode is read back.
        Statement mode = Prepare("PRAGMA journal_mode;");
        if (!mode.Step() || mode.Text(0) != "wal") {
            throw DatabaseError("the database refused WAL mode: " + file.string());
        }
    } catch (...) {
        sqlite3_close(_db);
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    // Finalized first, because sqlite3_close refuses a connection that still has statements.
    for (auto& [sql, prepared] : _prepared) sqlite3_finalize(prepared->statement);
    sqlite3_close(_db);
}

void SqliteConnection::ExecuteScript(std::string_view sql) {
    while (!sql.empty()) {
        const char* tail = nullptr;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &statement, &tail) != SQLITE_OK) {
            throw DatabaseError(sqlite3_errmsg(_db));
        }
        int result = SQLITE_DONE;
        // Null when the rest of the text holds only blanks or comments; result then stays
        // SQLITE_DONE and the loop moves on.
        if (statement) {
            while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            }
            sqlite3_finalize(statement);
        }
        if (result != SQLITE_DONE) {
            throw DatabaseError(sqlite3_errmsg(_db));
        }
        sql.remove_prefix(static_cast<std::size_t>(tail - sql.data()));
    }
}

Statement SqliteConnection::Prepare(std::string_view sql) {
    auto [first, last] = _prepared.equal_range(sql);
    for (auto found = first; found != last; ++found) {
        if (!found->second->inUse) {
            return Statement(std::make_unique<SqliteStatement>(_db, found->second->statement, &found->second->inUse));
        }
    }
    auto prepared = std::make_unique<Prepared>();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &prepared->statement, &tail) != SQLITE_OK) {
        sqlite3_finalize(prepared->statement);
        throw DatabaseError(sqlite3_errmsg(_db));
    }
    // The key is a copy of the text, since the caller's view may not last as long as the entry.
    auto& kept = *_prepared.emplace(std::string(sql), std::move(prepared))->second;
    return Statement(std::make_unique<SqliteStatement>(_db, kept.statement, &kept.inUse));
}

int SqliteConnection::changes() const { return sqlite3_changes(_db); }

int SqliteConnection::SchemaVersion() {
    Statement statement = Prepare("PRAGMA user_version;");
    return statement.Step() ? static_cast<int>(statement.Integer(0)) : 0;
}

// The version is part of the database file, so inside a transaction it commits or rolls back
// together with the migration steps.
void SqliteConnection::SetSchemaVersion(int version) {
    // PRAGMA takes no bound parameter; the number is ours, not input.
    ExecuteScript("PRAGMA user_version = " + std::to_string(version) + ";");
}

}  // namespace Service
