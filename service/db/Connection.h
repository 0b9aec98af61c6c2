#pragma once

#include "service/db/Statement.h"

#include <string_view>

namespace Service {

// The SQL a store speaks where the stores' shared SQL cannot say it the same way
// (the schema's types, mostly).
enum class Dialect { Sqlite, Postgres };

// An open connection of a store. Every commit is durable before it returns, so a reply
// that reports a stored write is true even after a crash.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    virtual ~Connection() = default;

    [[nodiscard]] virtual Statement Prepare(std::string_view sql) = 0;
    // Runs fixed SQL text of ours (schema, set-up), one statement after another.
    virtual void ExecuteScript(std::string_view sql) = 0;
    // Rows the last statement run on this connection inserted, changed or deleted.
    [[nodiscard]] virtual int changes() const = 0;
    [[nodiscard]] virtual Dialect dialect() const = 0;

    // The last step of the schema applied (0: none), and recording a new one, inside the
    // caller's transaction.
    [[nodiscard]] virtual int SchemaVersion() = 0;
    virtual void SetSchemaVersion(int version) = 0;
};

}  // namespace Service
