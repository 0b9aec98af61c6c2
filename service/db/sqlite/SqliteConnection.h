#pragma once

#include "service/db/Connection.h"

#include <filesystem>

struct sqlite3;

namespace Service {

// An open SQLite database in WAL mode, with foreign keys enforced and every commit
// synced to disk before it returns. The schema's version is PRAGMA user_version.
class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection() override;

    [[nodiscard]] Statement Prepare(std::string_view sql) override;
    void ExecuteScript(std::string_view sql) override;
    [[nodiscard]] int changes() const override;
    [[nodiscard]] Dialect dialect() const override { return Dialect::Sqlite; }
    [[nodiscard]] int SchemaVersion() override;
    void SetSchemaVersion(int version) override;

private:
    sqlite3* _db = nullptr;
};

}  // namespace Service
