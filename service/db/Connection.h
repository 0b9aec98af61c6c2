#pragma once

#include "service/db/Statement.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

struct sqlite3;

namespace Service {

// An open SQLite database in WAL mode, with foreign keys enforced and every commit
// synced to disk before it returns, so a reply that reports a stored write is true
// even after a crash.
class Connection {
public:
    explicit Connection(const std::filesystem::path& file);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    [[nodiscard]] Statement Prepare(std::string_view sql) { return Statement(_db, sql); }
    // Runs fixed SQL text of ours (schema, pragmas), one statement after another.
    void ExecuteScript(std::string_view sql);

    [[nodiscard]] std::int64_t lastInsertId() const;
    [[nodiscard]] int changes() const;

private:
    sqlite3* _db = nullptr;
};

}  // namespace Service
