#pragma once

#include "service/db/Connection.h"

#include <filesystem>
#include <mutex>
#include <utility>

namespace Service {

// The service's one connection, shared by the request threads one at a time. SQLite
// lets one writer in at a time anyway, and reads take microseconds; the slow parts of
// a request (password hashing, TLS) run outside the lock.
class Database {
public:
    explicit Database(const std::filesystem::path& file) : _connection(file) {}

    template <class F>
    decltype(auto) WithConnection(F&& work) {
        std::lock_guard lock(_mutex);
        return std::forward<F>(work)(_connection);
    }

private:
    std::mutex _mutex;
    Connection _connection;
};

}  // namespace Service
