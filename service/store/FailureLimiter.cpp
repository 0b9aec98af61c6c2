/*
 * Keeps one row per kind and subject with the failure count, the time of the first counted failure
 * and the end of a block. RecordFailure moves that row on, IsBlocked compares its block end with
 * the clock, and Clear deletes it. IsBlocked has to be asked before RecordFailure, which writes
 * blocked_until anew without looking at its old value.
 */
#include "service/store/FailureLimiter.h"

#include "service/db/Transaction.h"

namespace Service {

namespace {

std::string_view KindName(FailureKind kind) { return kind == FailureKind::Login ? "login" : "recovery"; }

}  // namespace

FailureLimiter::FailureLimiter(Database& database, const ServiceClock& clock, int maxFailures,
                               std::int64_t blockSeconds)
    : _database(database), _clock(clock), _maxFailures(maxFailures), _blockSeconds(blockSeconds) {}

bool FailureLimiter::IsBlocked(FailureKind kind, std::string_view subject) {
    const std::int64_t now = _clock.NowSeconds();
    return _database.WithConnection([&](Connection& db) {
        Statement statement = db.Prepare("SELECT blocked_until FROM failures WHERE kind = ?1 AND subject = ?2;");
        statement.Bind(1, KindName(kind)).Bind(2, subject);
        // No row means not blocked. The comparison is strict, so the block is over in the very
        // second stored as its end.
        return statement.Step() && statement.Integer(0) > now;
    });
}

bool FailureLimiter::RecordFailure(FailureKind kind, std::string_view subject) {
    const std::int64_t now = _clock.NowSeconds();
    return _database.WithConnection([&](Connection& db) {
        // The count is read and written back in one transaction; otherwise two failures at once
        // could both read 2 and both store 3.
        Transaction transaction(db);
        std::int64_t count = 0;
        std::int64_t firstAt = now;
        Statement current = db.Prepare("SELECT count, first_at FROM failures WHERE kind = ?1 AND subject = ?2;");
        current.Bind(1, KindName(kind)).Bind(2, subject);
        // Failures older than a block period are forgotten.
        if (current.Step() && current.Integer(1) > now - _blockSeconds) {
            // The period runs from the first failure, not the latest. With 600 seconds and a first
            // failure at 1000, one at 1599 still adds to the count, and one at 1600 starts again
            // at 1.
            count = current.Integer(0);
            firstAt = current.Integer(1);
        }
        ++count;
        const bool blocks = count >= _maxFailures;
        // The failure that starts a block stores a count of 0, so counting begins afresh
        // afterwards. With a limit of 5, the fourth failure stores 4 and no block, the fifth
        // stores 0 and a block end.
        db.Prepare(
              "INSERT INTO failures (kind, subject, count, first_at, blocked_until) VALUES (?1, ?2, ?3, ?4, ?5) "
              "ON CONFLICT (kind, subject) DO UPDATE SET count = excluded.count, first_at = excluded.first_at, "
              "blocked_until = excluded.blocked_until;")
            .Bind(1, KindName(kind))
            .Bind(2, subject)
            .Bind(3, blocks ? 0 : count)
            .Bind(4, blocks ? now : firstAt)
            .Bind(5, blocks ? now + _blockSeconds : 0)
            .Run();
        transaction.Commit();
        return blocks;
    });
}

void FailureLimiter::Clear(FailureKind kind, std::string_view subject) {
    _database.WithConnection([&](Connection& db) {
        db.Prepare("DELETE FROM failures WHERE kind = ?1 AND subject = ?2;")
            .Bind(1, KindName(kind))
            .Bind(2, subject)
            .Run();
    });
}

}  // namespace Service
