/*
 * Finds or starts a PostgreSQL server and makes and drops databases on it. An environment variable
 * gives the folder of a running server, or "new" for one that a shell script starts in a temporary
 * folder and that is stopped and deleted on destruction. Either way the administrative connection
 * string comes from a file in that folder, and a new database's string is the same text with its
 * name added.
 */
#include "support/service/PostgresServer.h"

#include "platform/storage/FileReader.h"
#include "service/db/postgres/PostgresConnection.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace Testing {

namespace {

constexpr const char* VARIABLE = "PIM_TEST_POSTGRES";

void RunScript(const std::string& arguments) {
    // The arguments reach the shell as written, so callers put the quotes around their folders
    // themselves.
    const std::string command = std::string("bash '") + PIM_PG_TEST_SERVER + "' " + arguments;
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the test PostgreSQL server failed: " + command);
}

std::string ConnectionString(const std::filesystem::path& folder) {
    auto read = Platform::FileReader::ReadAll(folder / "conninfo");
    if (!read) throw std::runtime_error("no test PostgreSQL server in " + folder.string());
    std::string text = std::move(read.bytes);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

std::string NameIn(const std::string& connectionString) {
    // The last "dbname=" counts, because CreateDatabase() appends its own after whatever the
    // administrative string names: "dbname=a dbname=pimapp_12_3" gives "pimapp_12_3". Everything
    // after it is taken, so it must stay the final entry.
    const auto at = connectionString.rfind("dbname=");
    return at == std::string::npos ? std::string() : connectionString.substr(at + 7);
}

// One lock for the whole process: it guards the `_created` counters and lets one database be
// created at a time.
std::mutex creating;

}  // namespace

bool PostgresServer::Chosen() {
    const char* value = std::getenv(VARIABLE);
    return value && *value;
}

PostgresServer& PostgresServer::Shared() {
    // The connection limit matters only for "new"; a server that already runs keeps its own.
    static PostgresServer server(std::getenv(VARIABLE) ? std::getenv(VARIABLE) : "new", 300);
    return server;
}

std::unique_ptr<PostgresServer> PostgresServer::StartOwn(int maxConnections) {
    return std::unique_ptr<PostgresServer>(new PostgresServer("new", maxConnections));
}

PostgresServer::PostgresServer(const std::string& where, int maxConnections) {
    std::filesystem::path folder = where;
    if (where == "new") {
        std::string pattern = (std::filesystem::temp_directory_path() / "pimapp-pgtest.XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for PostgreSQL");
        folder = pattern;
        // Set only for a server started here, and the destructor stops and deletes nothing without
        // it.
        _ownFolder = folder;
        RunScript("start '" + folder.string() + "' nosync " + std::to_string(maxConnections));
    }
    // Read last, since a new folder is empty until the script has run.
    _admin = ConnectionString(folder);
}

PostgresServer::~PostgresServer() {
    if (!_ownFolder) return;
    try {
        RunScript("stop '" + _ownFolder->string() + "'");
        std::filesystem::remove_all(*_ownFolder);
    } catch (...) {
        // At the process's end nothing is left to tell.
    }
}

// For a server this object did not start, value() throws instead of halting what others use.
void PostgresServer::Halt() { RunScript("halt '" + _ownFolder.value().string() + "'"); }

void PostgresServer::Resume() { RunScript("resume '" + _ownFolder.value().string() + "'"); }

std::string PostgresServer::CreateDatabase() {
    std::lock_guard lock(creating);
    // The process id keeps apart test processes that share a server, the counter the databases of
    // one process: the second of process 4021 is "pimapp_4021_2".
    const std::string name = "pimapp_" + std::to_string(::getpid()) + "_" + std::to_string(++_created);
    Service::PostgresConnection(_admin).ExecuteScript("CREATE DATABASE " + name + ";");
    return _admin + " dbname=" + name;
}

void PostgresServer::DropDatabase(const std::string& connectionString) {
    const std::string name = NameIn(connectionString);
    if (name.empty()) return;
    Service::PostgresConnection(_admin).ExecuteScript("DROP DATABASE IF EXISTS " + name + " WITH (FORCE);");
}

}  // namespace Testing
