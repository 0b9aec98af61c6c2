/*
 * Drives one prepared SQLite statement: values are bound, Step moves from row to row, and the
 * column readers copy out of the current row. The flag behind `_inUse` lies outside the object and
 * stays set for the object's lifetime. A bind or step that fails throws a DatabaseError with the
 * connection's latest message.
 */
#include "service/db/sqlite/SqliteStatement.h"

#include "service/db/DatabaseError.h"

#include <sqlite3.h>

namespace Service {

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement, bool* inUse)
    : _db(db), _statement(statement), _inUse(inUse) {
    *_inUse = true;
}

SqliteStatement::~SqliteStatement() {
    // Resetting comes before the flag is cleared, so a statement marked free holds no open row and
    // no old values.
    Reset();
    *_inUse = false;
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view need not outlive
    // it.
    if (sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
        throw DatabaseError(sqlite3_errmsg(_db));
    }
}

void SqliteStatement::BindInteger(int index, std::int64_t number) {
    if (sqlite3_bind_int64(_statement, index, number) != SQLITE_OK) {
        throw DatabaseError(sqlite3_errmsg(_db));
    }
}

void SqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(_statement, index) != SQLITE_OK) {
        throw DatabaseError(sqlite3_errmsg(_db));
    }
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob64(_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
        throw DatabaseError(sqlite3_errmsg(_db));
    }
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw DatabaseError(sqlite3_errmsg(_db));
}

void SqliteStatement::Reset() {
    // sqlite3_reset returns the last step's error once more; Step has already thrown it, so the
    // result is not looked at here.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

std::string SqliteStatement::Text(int column) const {
    // A blob reads back byte for byte through the same call.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    // The length is asked for after the text, so it counts the UTF-8 form, and zero bytes inside
    // the value survive. SQL NULL gives an empty string; IsNull tells the two apart.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))) : std::string();
}

std::int64_t SqliteStatement::Integer(int column) const { return sqlite3_column_int64(_statement, column); }

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }

}  // namespace Service
