#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Testing {

// The PostgreSQL server the service's tests run against when $PIM_TEST_POSTGRES says so:
// the folder whose "conninfo" names a server that CTest started for the whole suite
// (scripts/pg-test-server.sh), or "new" for one of this process's own, started at first
// use and stopped at its end. Each service gets a fresh database on it. A server that
// cannot be started fails the test.
class PostgresServer {
public:
    // Whether the tests of this process run on PostgreSQL.
    [[nodiscard]] static bool Chosen();
    [[nodiscard]] static PostgresServer& Shared();
    // A server of the caller's own, for tests that stop it or fill its connections.
    [[nodiscard]] static std::unique_ptr<PostgresServer> StartOwn(int maxConnections);

    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;
    ~PostgresServer();

    // A new empty database; its connection string.
    [[nodiscard]] std::string CreateDatabase();
    // Ends every connection to the database of `connectionString` and drops it.
    void DropDatabase(const std::string& connectionString);
    // Stops the server, keeping its data; starts it again. Only for one's own.
    void Halt();
    void Resume();
    // The connection string of the server's own database.
    [[nodiscard]] const std::string& admin() const { return _admin; }

private:
    PostgresServer(const std::string& where, int maxConnections);

    std::optional<std::filesystem::path> _ownFolder;
    std::string _admin;
    int _created = 0;
};

}  // namespace Testing
