#include "service/db/postgres/PostgresDatabase.h"

#include "service/db/DatabaseError.h"
#include "service/db/postgres/PostgresConflict.h"

namespace Service {

namespace {

// As SQLite's: beyond this the rest waits for the next transaction.
constexpr std::size_t MAX_BATCH = 512;
// Runs of a batch that the server keeps giving up for others' sake.
constexpr int MAX_TRIES = 5;

}  // namespace

PostgresDatabase::PostgresDatabase(std::string connectionString, std::size_t readers)
    : _connectionString(std::move(connectionString)), _maxReaders(std::max<std::size_t>(readers, 1)) {
    // Fails the start at once when the server cannot be reached.
    _writer = std::make_unique<PostgresConnection>(_connectionString);
}

PostgresDatabase::~PostgresDatabase() = default;

void PostgresDatabase::RunRead(const std::function<void(Connection&)>& work) {
    std::unique_ptr<PostgresConnection> connection;
    {
        std::unique_lock lock(_mutex);
        _readerFree.wait(lock, [this] { return !_readers.empty() || _readersOpen < _maxReaders; });
        if (!_readers.empty()) {
            connection = std::move(_readers.back());
            _readers.pop_back();
        } else {
            ++_readersOpen;
        }
    }
    // Given back whatever happens; one the server dropped is closed and counted out.
    struct GiveBack {
        PostgresDatabase& owner;
        std::unique_ptr<PostgresConnection>& connection;
        ~GiveBack() {
            std::lock_guard lock(owner._mutex);
            if (connection && connection->usable()) {
                owner._readers.push_back(std::move(connection));
            } else {
                --owner._readersOpen;
            }
            owner._readerFree.notify_one();
        }
    } giveBack{*this, connection};
    if (!connection || !connection->usable()) connection = Reader();
    try {
        work(*connection);
    } catch (const DatabaseError&) {
        // A connection the server dropped while idle (it restarted) fails its first
        // statement; a read is run once more on a new one.
        if (connection->usable()) throw;
        connection = Reader();
        work(*connection);
    }
}

std::unique_ptr<PostgresConnection> PostgresDatabase::Reader() const {
    auto connection = std::make_unique<PostgresConnection>(_connectionString);
    // As SQLite's readers: a read that would write fails.
    connection->ExecuteScript("SET default_transaction_read_only = on;");
    return connection;
}

PostgresConnection& PostgresDatabase::Writer() {
    if (!_writer || !_writer->usable()) {
        _writer.reset();
        _writer = std::make_unique<PostgresConnection>(_connectionString);
    }
    return *_writer;
}

void PostgresDatabase::Submit(std::function<void(Connection&)> work) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    std::unique_lock lock(_mutex);
    _queue.push_back(job);
    while (!job->done) {
        if (_writing) {
            _finished.wait(lock);
            continue;
        }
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
        _writing = false;
        _finished.notify_all();
    }
    if (job->error) std::rethrow_exception(job->error);
}

void PostgresDatabase::RunBatch(std::vector<std::shared_ptr<Job>>& batch) {
    for (int attempt = 1;; ++attempt) {
        try {
            if (TryBatch(batch)) return;
            if (attempt == MAX_TRIES) {
                const auto error = std::make_exception_ptr(PostgresConflict("the batch kept meeting other writers"));
                for (const auto& job : batch) job->error = error;
                return;
            }
        } catch (...) {
            // Nothing of the batch is stored: the connection, the transaction or its
            // commit failed. Whether a commit the server never confirmed took effect
            // is unknown, so no write of it is answered as stored.
            const auto error = std::current_exception();
            if (_writer && _writer->usable()) {
                try {
                    _writer->ExecuteScript("ROLLBACK;");
                } catch (...) {
                }
            }
            for (const auto& job : batch) job->error = error;
            return;
        }
    }
}

bool PostgresDatabase::TryBatch(std::vector<std::shared_ptr<Job>>& batch) {
    try {
        Writer().ExecuteScript("BEGIN;");
    } catch (const DatabaseError&) {
        // As for reads: nothing was sent yet but the BEGIN, so a new connection may try.
        if (_writer && _writer->usable()) throw;
        Writer().ExecuteScript("BEGIN;");
    }
    PostgresConnection& writer = *_writer;
    bool conflict = false;
    for (const auto& job : batch) {
        job->error = nullptr;
        writer.ExecuteScript("SAVEPOINT write;");
        try {
            job->work(writer);
            writer.ExecuteScript("RELEASE write;");
        } catch (const PostgresConflict&) {
            conflict = true;
            job->error = std::current_exception();
            break;
        } catch (...) {
            job->error = std::current_exception();
            writer.ExecuteScript("ROLLBACK TO write; RELEASE write;");
        }
    }
    if (conflict) {
        // What the batch holds is what the other transaction waits for: all of it goes.
        writer.ExecuteScript("ROLLBACK;");
        return false;
    }
    try {
        writer.ExecuteScript("COMMIT;");
    } catch (const PostgresConflict&) {
        return false;
    }
    return true;
}

}  // namespace Service
