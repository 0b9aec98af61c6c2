#pragma once

#include "service/db/Database.h"
#include "service/db/sqlite/SqliteConnection.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace Service {

// A SQLite database file (created private, 0600) with one writer connection and a pool of
// readers. In WAL mode readers never wait for the writer. Writes queue up; the first
// writing thread that finds the writer free takes every write queued meanwhile and runs
// them in one transaction, each in a savepoint of its own (a failing write undoes only
// itself), and commits them with one sync: a write returns only once it is durable, and
// many writers share the cost of a sync without a hand-over to another thread.
// Checkpoints (copying the log into the file, with syncs of their own) run on a thread
// of their own, so no write waits for one. They cannot empty the log while writes keep
// coming, though, so a log that a commit leaves larger than `walLimitBytes` is emptied
// (a checkpoint that waits for the readers, then truncates it) by the committing
// thread before the next transaction: the log never outgrows the limit by more than one
// transaction.
class SqliteDatabase final : public Database {
public:
    SqliteDatabase(const std::filesystem::path& file, std::uintmax_t walLimitBytes);
    ~SqliteDatabase() override;

    [[nodiscard]] Dialect dialect() const override { return Dialect::Sqlite; }

protected:
    void RunRead(const std::function<void(Connection&)>& work) override;
    void Submit(std::function<void(Connection&)> work) override;

private:
    struct Job {
        std::function<void(Connection&)> work;
        std::exception_ptr error;
        bool done = false;
    };
    struct Lease {
        explicit Lease(SqliteDatabase& database);
        ~Lease();
        SqliteDatabase& database;
        std::unique_ptr<SqliteConnection> connection;
    };

    void RunBatch(std::vector<std::shared_ptr<Job>>& batch);
    void CheckpointLoop();
    void EmptyLogIfFull();

    std::filesystem::path _file;
    std::filesystem::path _walFile;
    std::uintmax_t _walLimit;
    SqliteConnection _writer;
    std::mutex _mutex;
    std::condition_variable _finished;
    std::deque<std::shared_ptr<Job>> _queue;
    bool _writing = false;
    bool _stopping = false;
    bool _written = false;
    std::condition_variable _checkpointWake;
    // One checkpoint at a time: SQLite refuses a second at once rather than wait.
    std::mutex _checkpointing;
    std::vector<std::unique_ptr<SqliteConnection>> _readers;
    std::thread _checkpointer;
};

}  // namespace Service
