/*
 * Carries the stores' SQL to a PostgreSQL server through libpq. Each command's result passes
 * through Checked, which turns a failure into an exception and records the row count that
 * changes() reports, so that count has to be read before the next command on the connection.
 * Prepare rewrites the parameters, prepares each distinct text once and hands out statements that
 * come back to Checked when they run.
 */
#include "service/db/postgres/PostgresConnection.h"

#include "service/db/DatabaseError.h"
#include "service/db/postgres/PostgresConflict.h"
#include "service/db/postgres/PostgresStatement.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace Service {

namespace {

// Another transaction held what this one needed: running it again may succeed.
bool IsConflict(const char* state) {
    // 40P01 is a detected deadlock, 40001 a serialization failure; the state is null when the
    // error carries none.
    return state && (std::string_view(state) == "40P01" || std::string_view(state) == "40001");
}

// `?N` as `$N`, outside quoted text and names.
std::pair<std::string, int> Numbered(std::string_view sql) {
    std::string out;
    out.reserve(sql.size());
    // The highest number seen, not the count of marks: `a = ?2 OR b = ?1 OR c = ?2` becomes `a =
    // $2 OR b = $1 OR c = $2` and gives 2.
    int parameters = 0;
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            // A doubled quote inside quoted text closes it and opens it again at once, so the scan
            // stays in step.
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            out += '$';
            int number = 0;
            while (i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9') {
                number = number * 10 + (sql[i + 1] - '0');
                out += sql[++i];
            }
            parameters = std::max(parameters, number);
            continue;
        }
        out += c;
    }
    return {out, parameters};
}

// The server's notices (an existing table kept, say) are no news for the operator.
void Quiet(void*, const char*) {}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& connectionString) {
    _db = PQconnectdb(connectionString.c_str());
    if (PQstatus(_db) != CONNECTION_OK) {
        // libpq's message names the server and the reason, never a password.
        const std::string message = _db ? PQerrorMessage(_db) : "out of memory";
        PQfinish(_db);
        throw DatabaseError("cannot connect to PostgreSQL: " + message);
    }
    PQsetNoticeProcessor(_db, Quiet, nullptr);
    try {
        ExecuteScript("SET synchronous_commit = on; SET client_encoding = 'UTF8';");
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the connection is closed
        // here.
        PQfinish(_db);
        throw;
    }
}

PostgresConnection::~PostgresConnection() { PQfinish(_db); }

bool PostgresConnection::usable() const { return PQstatus(_db) == CONNECTION_OK; }

pg_result* PostgresConnection::Checked(pg_result* result) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        const char* rows = PQcmdTuples(result);
        _changes = *rows ? std::atoi(rows) : 0;
        return result;
    }
    // The message and the state are read before PQclear frees the result that holds them.
    const std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(_db);
    const bool conflict = result && IsConflict(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    PQclear(result);
    if (conflict) throw PostgresConflict(message);
    throw DatabaseError(message);
}

Statement PostgresConnection::Prepare(std::string_view sql) {
    auto [text, parameters] = Numbered(sql);
    auto found = _prepared.find(text);
    if (found == _prepared.end()) {
        // Entries stay in the map for the connection's life, so its size gives an unused name: s0,
        // then s1.
        std::string name = std::to_string(_prepared.size());
        name.insert(name.begin(), 's');
        PQclear(Checked(PQprepare(_db, name.c_str(), text.c_str(), 0, nullptr)));
        found = _prepared.emplace(std::move(text), std::move(name)).first;
    }
    return Statement(std::make_unique<PostgresStatement>(*this, found->second, parameters));
}

void PostgresConnection::ExecuteScript(std::string_view sql) {
    PQclear(Checked(PQexec(_db, std::string(sql).c_str())));
}

int PostgresConnection::SchemaVersion() {
    // The lock lasts until the transaction ends, so the caller's transaction has to span this call
    // and the migration after it.
    ExecuteScript(
        "SELECT pg_advisory_xact_lock(7310425);"
        "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);");
    Statement version = Prepare("SELECT coalesce(max(version), 0) FROM schema_version;");
    return version.Step() ? static_cast<int>(version.Integer(0)) : 0;
}

void PostgresConnection::SetSchemaVersion(int version) {
    ExecuteScript("DELETE FROM schema_version;");
    Prepare("INSERT INTO schema_version (version) VALUES (?1);").Bind(1, version).Run();
}

}  // namespace Service
