#pragma once

#include "service/db/Connection.h"

#include <map>
#include <string>

struct pg_conn;
struct pg_result;

namespace Service {

// One connection to a PostgreSQL server, every commit waiting for the server's disk
// (synchronous_commit on). Statements are prepared on the server once per connection
// and text; the stores' `?N` become `$N`. The schema's version is the table
// schema_version, read under a lock that makes servers starting together migrate one
// after the other.
class PostgresConnection final : public Connection {
public:
    explicit PostgresConnection(const std::string& connectionString);
    ~PostgresConnection() override;

    [[nodiscard]] Statement Prepare(std::string_view sql) override;
    void ExecuteScript(std::string_view sql) override;
    [[nodiscard]] int changes() const override { return _changes; }
    [[nodiscard]] Dialect dialect() const override { return Dialect::Postgres; }
    [[nodiscard]] int SchemaVersion() override;
    void SetSchemaVersion(int version) override;

    // False once the server went away; the connection is then of no further use.
    [[nodiscard]] bool usable() const;

    // Takes a statement's result: throws for a failed one, and keeps its count of rows.
    pg_result* Checked(pg_result* result);
    pg_conn* native() { return _db; }

private:
    pg_conn* _db = nullptr;
    std::map<std::string, std::string, std::less<>> _prepared;
    int _changes = 0;
};

}  // namespace Service
