/*
 * Chooses the storage backend behind the Database interface; the file and log limit matter only to
 * SQLite, and the connection count only to PostgreSQL.
 */
#include "service/db/OpenDatabase.h"

#include "service/db/postgres/PostgresDatabase.h"
#include "service/db/sqlite/SqliteDatabase.h"

namespace Service {

std::unique_ptr<Database> OpenDatabase(const std::string& connectionString, const std::filesystem::path& file,
                                       std::uintmax_t walLimitBytes, std::size_t connections) {
    if (connectionString.empty()) return std::make_unique<SqliteDatabase>(file, walLimitBytes);
    return std::make_unique<PostgresDatabase>(connectionString, connections);
}

}  // namespace Service
