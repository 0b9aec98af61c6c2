#include "service/db/sqlite/SqliteDatabase.h"

#include "service/db/DatabaseError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace Service {

namespace {

// SQLite makes its journal files with the database file's mode, so one private file
// keeps them all private, whatever the directory's mode or the umask.
const std::filesystem::path& Private(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw DatabaseError("cannot create " + file.string());
    ::fchmod(fd, 0600);
    ::close(fd);
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path journal = file.string() + suffix;
        if (std::filesystem::exists(journal)) ::chmod(journal.c_str(), 0600);
    }
    return file;
}

// Writes per transaction: beyond this the rest waits for the next one, so that no
// transaction (and none of the writes waiting on it) grows without bound.
constexpr std::size_t MAX_BATCH = 512;

}  // namespace

// How often the log is copied into the database file while writes come.
constexpr auto CHECKPOINT_PERIOD = std::chrono::milliseconds(500);

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, std::uintmax_t walLimitBytes)
    : _file(file), _walFile(file.string() + "-wal"), _walLimit(walLimitBytes), _writer(Private(file)) {
    _writer.ExecuteScript("PRAGMA wal_autocheckpoint = 0;");
    _checkpointer = std::thread([this] { CheckpointLoop(); });
}

SqliteDatabase::~SqliteDatabase() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _checkpointWake.notify_all();
    _checkpointer.join();
}

void SqliteDatabase::CheckpointLoop() {
    SqliteConnection checkpoints(_file);
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        _checkpointWake.wait_for(lock, CHECKPOINT_PERIOD, [this] { return _stopping; });
        if (!_written) continue;
        _written = false;
        lock.unlock();
        // Passive: it copies what no reader still needs and waits for no one. One that
        // fails leaves the log as it is; the next period tries again.
        try {
            std::lock_guard checkpointing(_checkpointing);
            checkpoints.ExecuteScript("PRAGMA wal_checkpoint(PASSIVE);");
        } catch (const DatabaseError&) {
            _written = true;
        }
        lock.lock();
    }
}

SqliteDatabase::Lease::Lease(SqliteDatabase& owner) : database(owner) {
    {
        std::lock_guard lock(owner._mutex);
        if (!owner._readers.empty()) {
            connection = std::move(owner._readers.back());
            owner._readers.pop_back();
        }
    }
    if (!connection) {
        connection = std::make_unique<SqliteConnection>(owner._file);
        connection->ExecuteScript("PRAGMA query_only = ON;");
    }
}

SqliteDatabase::Lease::~Lease() {
    std::lock_guard lock(database._mutex);
    database._readers.push_back(std::move(connection));
}

void SqliteDatabase::RunRead(const std::function<void(Connection&)>& work) {
    Lease lease(*this);
    work(*lease.connection);
}

void SqliteDatabase::Submit(std::function<void(Connection&)> work) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    std::unique_lock lock(_mutex);
    _queue.push_back(job);
    while (!job->done) {
        if (_writing) {
            _finished.wait(lock);
            continue;
        }
        // This thread writes for everyone queued, itself among them.
        _writing = true;
        std::vector<std::shared_ptr<Job>> batch;
        while (!_queue.empty() && batch.size() < MAX_BATCH) {
            batch.push_back(std::move(_queue.front()));
            _queue.pop_front();
        }
        lock.unlock();
        RunBatch(batch);
        lock.lock();
        for (const auto& done : batch) done->done = true;
        _written = true;
        // The batch is answered before the log is emptied; the next one waits for it.
        _finished.notify_all();
        lock.unlock();
        EmptyLogIfFull();
        lock.lock();
        _writing = false;
        _finished.notify_all();
    }
    if (job->error) std::rethrow_exception(job->error);
}

void SqliteDatabase::EmptyLogIfFull() {
    std::error_code missing;
    if (std::filesystem::file_size(_walFile, missing) <= _walLimit || missing) return;
    // No write runs meanwhile, and readers hold their snapshots only for a statement,
    // so the wait for them ends. One that still fails (busy past the timeout) leaves
    // the log as it is for the next commit to try again.
    try {
        std::lock_guard checkpointing(_checkpointing);
        _writer.ExecuteScript("PRAGMA wal_checkpoint(TRUNCATE);");
    } catch (const DatabaseError&) {
    }
}

void SqliteDatabase::RunBatch(std::vector<std::shared_ptr<Job>>& batch) {
    try {
        _writer.ExecuteScript("BEGIN IMMEDIATE;");
        for (const auto& job : batch) {
            _writer.ExecuteScript("SAVEPOINT write;");
            try {
                job->work(_writer);
                _writer.ExecuteScript("RELEASE write;");
            } catch (...) {
                job->error = std::current_exception();
                _writer.ExecuteScript("ROLLBACK TO write; RELEASE write;");
            }
        }
        _writer.ExecuteScript("COMMIT;");
    } catch (...) {
        // The commit (or the transaction itself) failed: nothing of the batch is stored.
        const auto error = std::current_exception();
        try {
            _writer.ExecuteScript("ROLLBACK;");
        } catch (...) {
            // SQLite has rolled back already.
        }
        for (const auto& job : batch) job->error = error;
    }
}

}  // namespace Service
