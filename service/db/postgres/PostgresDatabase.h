#pragma once

#include "service/db/Database.h"
#include "service/db/postgres/PostgresConnection.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Service {

// A PostgreSQL database that any number of service instances share. Each instance has
// one writer connection and up to `readers` reading ones; a request wanting a reader
// while all are busy waits for one, so the instances together stay within the server's
// connection limit. Writes queue up and commit in groups as SQLite's do: one transaction
// per batch, a savepoint per write, each answered after the commit. A batch the server
// gave up for another instance's sake (a deadlock) is run again whole. A connection the
// server dropped is opened anew at its next use, so the service comes back by itself once
// the server does; meanwhile every request that needs it fails.
class PostgresDatabase final : public Database {
public:
    PostgresDatabase(std::string connectionString, std::size_t readers);
    ~PostgresDatabase() override;

    [[nodiscard]] Dialect dialect() const override { return Dialect::Postgres; }

protected:
    void RunRead(const std::function<void(Connection&)>& work) override;
    void Submit(std::function<void(Connection&)> work) override;

private:
    struct Job {
        std::function<void(Connection&)> work;
        std::exception_ptr error;
        bool done = false;
    };

    void RunBatch(std::vector<std::shared_ptr<Job>>& batch);
    bool TryBatch(std::vector<std::shared_ptr<Job>>& batch);
    [[nodiscard]] std::unique_ptr<PostgresConnection> Reader() const;
    PostgresConnection& Writer();

    std::string _connectionString;
    std::size_t _maxReaders;
    std::mutex _mutex;
    std::condition_variable _finished;
    std::condition_variable _readerFree;
    std::deque<std::shared_ptr<Job>> _queue;
    bool _writing = false;
    std::unique_ptr<PostgresConnection> _writer;
    std::vector<std::unique_ptr<PostgresConnection>> _readers;
    std::size_t _readersOpen = 0;
};

}  // namespace Service
