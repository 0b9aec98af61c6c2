/*
 * Fits a raw sqlite3 statement to the StatementBackend interface. The pointers are borrowed: the
 * destructor neither finalizes the statement nor closes the connection, so the connection, the
 * statement and the flag must outlive the object.
 */
#pragma once

#include "service/db/Statement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Service {

// A statement of its connection's cache (`SqliteConnection`): taken while in use, given
// back reset and without values.
class SqliteStatement final : public StatementBackend {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement, bool* inUse);
    // A copy would clear the shared flag on its own destruction while the other object was still
    // stepping the statement.
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement() override;

    void BindText(int index, std::string_view text) override;
    void BindInteger(int index, std::int64_t number) override;
    void BindNull(int index) override;
    void BindBlob(int index, std::string_view bytes) override;
    [[nodiscard]] bool Step() override;
    void Reset() override;
    [[nodiscard]] std::string Text(int column) const override;
    [[nodiscard]] std::int64_t Integer(int column) const override;
    [[nodiscard]] bool IsNull(int column) const override;

private:
    sqlite3* _db;
    sqlite3_stmt* _statement;
    bool* _inUse;
};

}  // namespace Service
