#pragma once

#include "service/db/Connection.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Service {

// An open SQLite database in WAL mode, with foreign keys enforced and every commit
// synced to disk before it returns. The schema's version is PRAGMA user_version.
// Statements are prepared once and kept for the connection's life: the same SQL again
// takes the kept one (a second copy while the first is in use).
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
    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };

    sqlite3* _db = nullptr;
    // Nodes stay where they are, so statements in use may point at their flag.
    std::multimap<std::string, std::unique_ptr<Prepared>, std::less<>> _prepared;
};

}  // namespace Service
