#pragma once

#include "service/db/Statement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Service {

class SqliteStatement final : public StatementBackend {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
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
    sqlite3_stmt* _statement = nullptr;
};

}  // namespace Service
