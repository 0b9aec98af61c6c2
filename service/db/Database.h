#pragma once

#include "service/db/Connection.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace Service {

// The storage every store of the service reads and writes through: one interface, a
// SQLite file (`SqliteDatabase`) or a PostgreSQL server (`PostgresDatabase`). Writes are
// committed in groups: each write runs inside a transaction shared with the writes that
// came meanwhile (a failing write undoes only itself), and returns only once that
// transaction is durable.
class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    virtual ~Database() = default;

    // `work(Connection&)` on a connection that sees every committed write.
    template <class F>
    auto Read(F&& work) -> std::invoke_result_t<F&, Connection&> {
        using Result = std::invoke_result_t<F&, Connection&>;
        if constexpr (std::is_void_v<Result>) {
            RunRead([&](Connection& db) { work(db); });
        } else {
            std::optional<Result> result;
            RunRead([&](Connection& db) { result.emplace(work(db)); });
            return std::move(*result);
        }
    }

    // `work(Connection&)` inside the writers' transaction (it opens none of its own);
    // returns its result once the transaction is committed, or throws what it threw. A
    // store may run `work` more than once (a transaction that two servers' writers
    // deadlocked on is run again), so it keeps its effects in the database.
    template <class F>
    auto Write(F&& work) -> std::invoke_result_t<F&, Connection&> {
        using Result = std::invoke_result_t<F&, Connection&>;
        if constexpr (std::is_void_v<Result>) {
            Submit([&](Connection& db) { work(db); });
        } else {
            std::optional<Result> result;
            Submit([&](Connection& db) { result.emplace(work(db)); });
            return std::move(*result);
        }
    }

    [[nodiscard]] virtual Dialect dialect() const = 0;

protected:
    virtual void RunRead(const std::function<void(Connection&)>& work) = 0;
    virtual void Submit(std::function<void(Connection&)> work) = 0;
};

}  // namespace Service
