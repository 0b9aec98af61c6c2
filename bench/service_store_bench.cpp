// Session reports per second through the service against the floor of its store, in the
// same run: a plain program that inserts the same rows (five sessions and a trophy count
// per report) with the same durability, one transaction per batch of as many reports as
// there are clients (what one group commit takes when every client waits on it). SQLite
// in WAL mode with synchronous=FULL; PostgreSQL on a server of the bench's own that syncs
// (scripts/pg-test-server.sh), synchronous_commit=on, by libpq. Bounded: a fixed number
// of reports per client and iteration, a fixed number of iterations. BM_ScaleOut: the
// same reports through 1, 2 and 4 instances on one PostgreSQL database.
#include "platform/json/Json.h"
#include "records/SessionRecords.h"
#include "service_bench_harness.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

namespace {

// With 64 clients a burst is 64 * 10 = 640 reports, or 3200 session rows; with 256 clients it is
// 2560 reports. The floor stores the same number in each iteration.
constexpr int REPORTS_PER_CLIENT = 10;
constexpr int ITERATIONS = 2;
// The reply checks below look for the literal text "processed":5, so a change here needs a change
// there. The dates in RowsOf put the index into a single minute digit, which holds for at most ten
// sessions.
constexpr int SESSIONS_PER_REPORT = 5;

// The bench's PostgreSQL server, started at first use.
class Server {
public:
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array. The script
    // starts the server in that new folder and must have written `conninfo` by the time it
    // returns, because its first line becomes the connection string for all later work.
    Server() {
        char pattern[] = "/tmp/pimapp-store-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        _dir = pattern;
        Run("start '" + _dir.string() + "' fsync");
        std::ifstream conninfo(_dir / "conninfo");
        std::getline(conninfo, _admin);
    }
    // An exception leaving a destructor would end the process, so failures are swallowed. The
    // server is stopped before its folder is deleted; if the stop fails, the deletion is skipped
    // and the folder stays.
    ~Server() {
        try {
            Run("stop '" + _dir.string() + "'");
            std::filesystem::remove_all(_dir);
        } catch (...) {
        }
    }
    // Gives back a connection string to a new, empty database. The name goes into the SQL
    // unquoted, where PostgreSQL folds it to lower case, but into the connection string as it
    // stands, so it must be lower-case letters, digits and underscores. Appending dbname also
    // needs `_admin` to be in the keyword=value form, not a URI.
    std::string Database(const std::string& name) {
        Exec(_admin, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE);");
        // Sent apart from the DROP because neither statement may run in a transaction block, and
        // PostgreSQL treats several statements in one query as a single transaction.
        Exec(_admin, "CREATE DATABASE " + name + ";");
        return _admin + " dbname=" + name;
    }
    // Opens a connection for this one call. A failed connection needs no check of its own: PQexec
    // then returns null, PQresultStatus reads that as a fatal error, and the connection's message
    // says why.
    static void Exec(const std::string& connection, const std::string& sql) {
        PGconn* db = PQconnectdb(connection.c_str());
        PGresult* result = PQexec(db, sql.c_str());
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        // Copied into a string because PQfinish frees the connection that owns the message.
        const std::string error = PQerrorMessage(db);
        PQclear(result);
        PQfinish(db);
        if (!ok) throw std::runtime_error("PostgreSQL: " + error);
    }

private:
    // The arguments pass through a shell, so callers put their paths in single quotes. Any
    // non-zero exit status of the script becomes an exception.
    static void Run(const std::string& arguments) {
        const std::string command = std::string("bash '") + PIM_PG_SERVER_SCRIPT + "' " + arguments;
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    }
    std::filesystem::path _dir;
    std::string _admin;
};

// The static is built on the first call, so a run with only SQLite cases starts no server, and it
// is destroyed at normal exit, which stops the server. If the constructor throws, the next call
// tries again.
Server& Postgres() {
    static Server server;
    return server;
}

// What a report stores: as the service writes it.
struct Row {
    std::string dateStart, dateEnd, userAgent, gameInfo, gameData, digest;
    // The end date as one number made of its digits: 2024-03-05 07:00:30 becomes 20240305070030.
    std::int64_t endKey = 0;
};

// Rows depend only on the serial and the index, so the floor and ReportBody get the same texts for
// the same serial.
std::vector<Row> RowsOf(long serial) {
    std::vector<Row> rows;
    for (int i = 0; i < SESSIONS_PER_REPORT; ++i) {
        Row row;
        row.dateStart = "2024-03-05 07:0" + std::to_string(i) + ":00";
        row.dateEnd = "2024-03-05 07:0" + std::to_string(i) + ":30";
        row.userAgent = "Android OS 13 / API-33 serial " + std::to_string(serial);
        row.gameInfo = R"(["scene=granja","taps=42"])";
        row.gameData =
            R"({"levelProgressList":[{"collectedStars":3,"bestScore":1200,"bestTime":31.5,"unlocked":true}]})";
        // Serial 7 and index 2 give "7-2" followed by 48 f's. The pair is unique within a floor's
        // database, so the conflict clause of the insert never drops a row and every insert does
        // its full work.
        row.digest = std::to_string(serial) + "-" + std::to_string(i) + std::string(48, 'f');
        // Adding 100 moves the key on by one minute: index 3 gives 20240305070330, which matches
        // the dateEnd of 07:03:30.
        row.endKey = 20240305070030 + i * 100;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The placeholder takes the type of the id column, the one part that differs between the two
// stores. Besides the table itself, each session insert has to maintain the unique digest index
// and the partial index on saves.
constexpr const char* FLOOR_SCHEMA =
    "CREATE TABLE game_sessions (id %s, player_id BIGINT NOT NULL, game_id BIGINT NOT NULL, date_start TEXT NOT NULL, "
    "date_end TEXT NOT NULL, end_key BIGINT, user_agent TEXT NOT NULL, game_info TEXT, game_data TEXT, digest TEXT NOT "
    "NULL UNIQUE, received_at BIGINT NOT NULL);"
    "CREATE INDEX game_sessions_saves ON game_sessions (player_id, game_id, end_key) WHERE game_data IS NOT NULL;"
    "CREATE TABLE trophies (player_id BIGINT NOT NULL, game_id BIGINT NOT NULL, count INTEGER NOT NULL, PRIMARY KEY "
    "(player_id, game_id));";
constexpr const char* INSERT_SESSION =
    "INSERT INTO game_sessions (player_id, game_id, date_start, date_end, end_key, user_agent, game_info, game_data, "
    "digest, received_at) VALUES (%s) ON CONFLICT (digest) DO NOTHING;";
// All floor rows use player 1 and game 1, so this updates one and the same row after the first
// report: 640 reports leave a count of 3200.
constexpr const char* ADD_TROPHIES =
    "INSERT INTO trophies (player_id, game_id, count) VALUES (%s) ON CONFLICT (player_id, game_id) DO UPDATE SET "
    "count = trophies.count + excluded.count;";

// Fills the first %s only. A pattern without one makes `find` return npos, and `replace` then
// throws std::out_of_range.
std::string Format(const char* pattern, const char* value) {
    std::string text(pattern);
    text.replace(text.find("%s"), 2, value);
    return text;
}

// `reports` reports in transactions of `batch`; seconds taken.
double SqliteFloor(const std::filesystem::path& file, long reports, long batch) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const auto exec = [&](const std::string& sql) {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db));
    };
    // In WAL mode it is FULL that syncs the log at every commit; with NORMAL a commit would return
    // before its data is on disk, and the floor would be faster than the durability it stands for.
    exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    exec(Format(FLOOR_SCHEMA, "INTEGER PRIMARY KEY"));
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* trophies = nullptr;
    // Both statements are compiled once, after the schema exists, since SQLite resolves table
    // names while preparing.
    sqlite3_prepare_v2(db, Format(INSERT_SESSION, "?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10").c_str(), -1, &insert,
                       nullptr);
    sqlite3_prepare_v2(db, Format(ADD_TROPHIES, "?1, ?2, ?3").c_str(), -1, &trophies, nullptr);
    // Opening the file, creating the schema and preparing are left out of the time.
    const auto start = Bench::SteadyClock::now();
    // 640 reports in batches of 64 make ten transactions, each with 320 session inserts and 64
    // trophy updates. The `min` below shortens the last batch when the reports don't divide
    // evenly.
    for (long first = 0; first < reports; first += batch) {
        exec("BEGIN IMMEDIATE;");
        for (long r = first; r < std::min(reports, first + batch); ++r) {
            for (const Row& row : RowsOf(r)) {
                sqlite3_bind_int64(insert, 1, 1);
                sqlite3_bind_int64(insert, 2, 1);
                sqlite3_bind_text(insert, 3, row.dateStart.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 4, row.dateEnd.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(insert, 5, row.endKey);
                sqlite3_bind_text(insert, 6, row.userAgent.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 7, row.gameInfo.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 8, row.gameData.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 9, row.digest.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(insert, 10, 1700000000);
                if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("SQLite insert failed");
                // A statement that has been stepped must be reset before it takes new bindings;
                // otherwise the next bind fails as misuse.
                sqlite3_reset(insert);
            }
            sqlite3_bind_int64(trophies, 1, 1);
            sqlite3_bind_int64(trophies, 2, 1);
            sqlite3_bind_int64(trophies, 3, SESSIONS_PER_REPORT);
            if (sqlite3_step(trophies) != SQLITE_DONE) throw std::runtime_error("SQLite upsert failed");
            sqlite3_reset(trophies);
        }
        exec("COMMIT;");
    }
    // Taken before closing, so the checkpoint SQLite may run when the last connection closes isn't
    // counted.
    const double seconds = std::chrono::duration<double>(Bench::SteadyClock::now() - start).count();
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so these
    // go first.
    sqlite3_finalize(insert);
    sqlite3_finalize(trophies);
    sqlite3_close(db);
    return seconds;
}

// Does the same work as SqliteFloor in the same batches. The connection must name an empty
// database, because the schema is created without IF NOT EXISTS.
double PostgresFloor(const std::string& connection, long reports, long batch) {
    PGconn* db = PQconnectdb(connection.c_str());
    // Takes over the result: the status is read first, then the result is freed, so nothing leaks
    // when it throws.
    const auto check = [&](PGresult* result) {
        const auto status = PQresultStatus(result);
        PQclear(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(db));
    };
    check(PQexec(db, "SET synchronous_commit = on;"));
    check(PQexec(db, Format(FLOOR_SCHEMA, "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY").c_str()));
    // No parameter types are given, so the server infers them from the columns. That lets every
    // value travel as text, numbers included.
    check(
        PQprepare(db, "insert", Format(INSERT_SESSION, "$1, $2, $3, $4, $5, $6, $7, $8, $9, $10").c_str(), 0, nullptr));
    check(PQprepare(db, "trophies", Format(ADD_TROPHIES, "$1, $2, $3").c_str(), 0, nullptr));
    const std::string one = "1";
    const std::string count = std::to_string(SESSIONS_PER_REPORT);
    const std::string received = "1700000000";
    const auto start = Bench::SteadyClock::now();
    for (long first = 0; first < reports; first += batch) {
        check(PQexec(db, "BEGIN;"));
        for (long r = first; r < std::min(reports, first + batch); ++r) {
            for (const Row& row : RowsOf(r)) {
                const std::string endKey = std::to_string(row.endKey);
                const char* values[] = {one.c_str(),          one.c_str(),          row.dateStart.c_str(),
                                        row.dateEnd.c_str(),  endKey.c_str(),       row.userAgent.c_str(),
                                        row.gameInfo.c_str(), row.gameData.c_str(), row.digest.c_str(),
                                        received.c_str()};
                // Each call waits for the server's answer, so a report costs six round trips: five
                // inserts and one trophy update.
                check(PQexecPrepared(db, "insert", 10, values, nullptr, nullptr, 0));
            }
            const char* values[] = {one.c_str(), one.c_str(), count.c_str()};
            check(PQexecPrepared(db, "trophies", 3, values, nullptr, nullptr, 0));
        }
        check(PQexec(db, "COMMIT;"));
    }
    const double seconds = std::chrono::duration<double>(Bench::SteadyClock::now() - start).count();
    PQfinish(db);
    return seconds;
}

// The same sessions as RowsOf, in the form the app sends them. The digest and the end key aren't
// sent.
std::string ReportBody(const std::string& player, long serial) {
    Kelvo::Framework::Web::ReportSessionsData report;
    for (const Row& row : RowsOf(serial)) {
        Kelvo::Framework::Web::GameSessionData session;
        session.player_id = player;
        session.game_id = 1;
        session.game_info = std::vector<std::string>{"scene=granja", "taps=42"};
        session.game_data = row.gameData;
        session.date_start = row.dateStart;
        session.date_end = row.dateEnd;
        session.user_agent = row.userAgent;
        report.game_sessions.push_back(std::move(session));
    }
    return "game_sessions=" + Bench::FormValue(Platform::Json::Write(report));
}

// Arguments: the store (0 SQLite, 1 PostgreSQL) and the clients.
void BM_ReportsAgainstTheStoreFloor(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    const auto clientCount = static_cast<std::size_t>(state.range(1));
    // Numbers the calls of this function, since the library may call it several times in a
    // process; the number keeps the databases and files of one call apart from those of another.
    static int run = 0;
    ++run;
    try {
        const std::string database = postgres ? Postgres().Database("service_" + std::to_string(run)) : "";
        Bench::RunningService service([&](Service::ServiceOptions& o) {
            o.database = database;
            o.threads = 64;
            o.maxConnections = 2000;
        });
        std::vector<std::unique_ptr<Bench::Client>> clients;
        for (std::size_t c = 0; c < clientCount; ++c)
            clients.push_back(std::make_unique<Bench::Client>(service.CaFile()));
        const std::string api = service.ApiUrl();
        // One unmeasured request per client sets up its connection and TLS session before any
        // burst is timed.
        for (auto& client : clients) client->Perform(api + "/catalog/question", nullptr);
        const std::string player = Bench::PlayerId(*clients[0], api, "demo", "demo-pim-2024");
        // Static, so a serial is never repeated in later calls either, and each report is new to
        // the service.
        static std::atomic<long> serial{0};

        Bench::Burst reports;
        Bench::Burst floor;
        const long perBurst = static_cast<long>(clientCount) * REPORTS_PER_CLIENT;
        for (auto _ : state) {
            reports.Add(Bench::RunBurst(clients, REPORTS_PER_CLIENT, [&](Bench::Client& client, std::size_t) {
                const std::string body = ReportBody(player, serial++);
                std::string reply;
                const double seconds = client.Perform(api + "/game/reportsessions", &body, &reply);
                if (reply.find("\"processed\":5,") == std::string::npos)
                    throw std::runtime_error("not stored: " + reply);
                return seconds;
            }));
            // The count of floor reports so far tells the iterations apart: with 64 clients the
            // first call uses floor_1_0 and then floor_1_640.
            const std::string name = "floor_" + std::to_string(run) + "_" + std::to_string(floor.latencies.size());
            Bench::Burst plain;
            plain.seconds = postgres
                                ? PostgresFloor(Postgres().Database(name), perBurst, static_cast<long>(clientCount))
                                : SqliteFloor(std::filesystem::temp_directory_path() / (name + ".db"), perBurst,
                                              static_cast<long>(clientCount));
            if (!postgres) {
                for (const char* suffix : {".db", ".db-wal", ".db-shm"})
                    std::filesystem::remove(std::filesystem::temp_directory_path() / (name + suffix));
            }
            // The floor's "latency" is its batch's share, so that the counts add up alike.
            plain.latencies.assign(static_cast<std::size_t>(perBurst), plain.seconds / static_cast<double>(perBurst));
            floor.Add(plain);
        }
        Bench::ReportAgainstBaseline(state, "reports", "report", reports, floor);
    } catch (const std::exception& error) {
        // Setup failures land here too, such as a server that doesn't start, and mark this case as
        // failed while the other cases still run.
        state.SkipWithError(error.what());
    }
}

BENCHMARK(BM_ReportsAgainstTheStoreFloor)
    ->ArgNames({"postgres", "clients"})
    ->Args({0, 64})
    ->Args({0, 256})
    ->Args({1, 64})
    ->Args({1, 256})
    ->Iterations(ITERATIONS)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Reports/s of 64 clients spread over 1, 2 and 4 instances sharing one PostgreSQL
// database (and one data folder's keys), against the same floor at batches of 64.
void BM_ScaleOut(benchmark::State& state) {
    const auto instances = static_cast<std::size_t>(state.range(0));
    // The same load for every instance count: four instances get 16 clients each, one instance
    // gets all 64.
    constexpr std::size_t CLIENTS = 64;
    static int run = 0;
    ++run;
    try {
        const std::string database = Postgres().Database("scale_" + std::to_string(run));
        char pattern[] = "/tmp/pimapp-scale-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        const std::filesystem::path shared = pattern;
        std::vector<std::unique_ptr<Bench::RunningService>> services;
        for (std::size_t i = 0; i < instances; ++i) {
            services.push_back(std::make_unique<Bench::RunningService>([&](Service::ServiceOptions& o) {
                // Every instance gets the same database and data folder, so a player known to one
                // is known to all.
                o.database = database;
                o.dataDir = shared / "data";
            }));
        }
        std::vector<std::unique_ptr<Bench::Client>> clients;
        std::vector<std::string> apis;
        for (std::size_t c = 0; c < CLIENTS; ++c) {
            // Clients are dealt out in turn: with four instances, client 5 goes to instance 1.
            // `apis` is filled in the same order, so `apis[c]` is the address client c is already
            // connected to.
            const auto& service = *services[c % instances];
            clients.push_back(std::make_unique<Bench::Client>(service.CaFile()));
            apis.push_back(service.ApiUrl());
            clients.back()->Perform(apis.back() + "/catalog/question", nullptr);
        }
        const std::string player = Bench::PlayerId(*clients[0], apis[0], "demo", "demo-pim-2024");
        static std::atomic<long> serial{1000000};
        Bench::Burst reports;
        Bench::Burst floor;
        const long perBurst = static_cast<long>(CLIENTS) * REPORTS_PER_CLIENT;
        for (auto _ : state) {
            reports.Add(Bench::RunBurst(clients, REPORTS_PER_CLIENT, [&](Bench::Client& client, std::size_t c) {
                const std::string body = ReportBody(player, serial++);
                std::string reply;
                const double seconds = client.Perform(apis[c] + "/game/reportsessions", &body, &reply);
                if (reply.find("\"processed\":5,") == std::string::npos)
                    throw std::runtime_error("not stored: " + reply);
                return seconds;
            }));
            Bench::Burst plain;
            // The batch stays at 64 whatever the number of instances, so the ratios of the three
            // cases rest on the same floor.
            plain.seconds = PostgresFloor(Postgres().Database("scale_floor_" + std::to_string(run) + "_" +
                                                              std::to_string(floor.latencies.size())),
                                          perBurst, static_cast<long>(CLIENTS));
            plain.latencies.assign(static_cast<std::size_t>(perBurst), plain.seconds / static_cast<double>(perBurst));
            floor.Add(plain);
        }
        // The instances must be gone before their shared data folder is deleted.
        services.clear();
        std::filesystem::remove_all(shared);
        Bench::ReportAgainstBaseline(state, "reports", "report", reports, floor);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

BENCHMARK(BM_ScaleOut)
    ->ArgName("instances")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(ITERATIONS)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
