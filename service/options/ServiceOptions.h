#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Service {

// Everything `pimapp-service` can be told, with the defaults of a local development run.
struct ServiceOptions {
    std::string host = "127.0.0.1";
    // 0: any free port (the log says which).
    int port = 8443;
    int probePort = 8080;
    std::filesystem::path dataDir = DefaultDataDir();
    std::filesystem::path configFile = DefaultConfigFile();
    std::filesystem::path seedFile = DefaultSeedFile();
    // A certificate of one's own; without it a development certificate is made.
    std::optional<std::filesystem::path> certificateFile;
    std::optional<std::filesystem::path> privateKeyFile;
    // Where the development authority's certificate is also written, for clients.
    std::optional<std::filesystem::path> caOut;
    // The address clients reach the service at, for the picture links; empty: the
    // HTTPS listener's own address.
    std::string publicUrl;
    // Origins of web pages that may call the service from a browser ("http://host:port").
    std::vector<std::string> webOrigins;
    unsigned long long hashOps = 2;
    std::size_t hashMemKib = 65536;
    int maxFailures = 5;
    int blockMinutes = 15;
    // Wrong recovery answers per account and day, from any address.
    int maxRecoveryFailures = 2;
    // Logins, recoveries, resets (right or wrong) and registrations, per client address and block period.
    int addressBudget = 30;
    // Wrong passwords per user name and block period from addresses that never signed in to it.
    int nameLoginBudget = 10;
    // Wrong recovery answers per account after which its recovery waits for a sign-in.
    int maxRecoveryTotal = 4;
    // Recovery starts per block period, per client address and from all together.
    int beginAddressBudget = 30;
    int beginTotalBudget = 600;
    // Registrations per block period from all addresses together.
    int registrationTotalBudget = 120;
    int threads = 64;
    // Threads that hash passwords and answers, each with --hash-mem-kib of memory: half
    // the cores, 2 to 8.
    int hashThreads = DefaultHashThreads();
    std::size_t maxBodyMib = 48;
    // Request bodies held in memory at once, all connections together.
    std::size_t bodyBudgetMib = 256;
    // A write-ahead log larger than this after a commit is emptied before the next one.
    std::size_t walLimitMib = 64;
    // A PostgreSQL connection string (from the configuration file, since it may hold a
    // password); empty: the SQLite file in `dataDir`.
    std::string database;
    // Reading connections to PostgreSQL this instance opens at most; requests beyond
    // wait for one.
    int databaseConnections = 16;
    int maxConnections = 1000;
    int connectionsPerAddress = 32;
    // Balancers in front (canonical addresses) whose "X-Forwarded-For" names the client.
    std::vector<std::string> trustedProxies;
    // A connection that sends nothing for this long is closed.
    int idleSeconds = 10;
    // From the configuration file, never from the command line (which anyone on the
    // machine can read).
    std::string token;

    // $PIMAPP_SERVICE_DATA_DIR, else $XDG_DATA_HOME/pimapp-service, else
    // ~/.local/share/pimapp-service.
    [[nodiscard]] static std::filesystem::path DefaultDataDir();
    [[nodiscard]] static std::filesystem::path DefaultConfigFile();
    [[nodiscard]] static std::filesystem::path DefaultSeedFile();
    [[nodiscard]] static int DefaultHashThreads();
};

}  // namespace Service
