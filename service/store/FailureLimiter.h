#pragma once

#include "service/ServiceClock.h"
#include "service/db/Database.h"

#include <cstdint>
#include <string_view>

namespace Service {

enum class FailureKind { Login, Recovery };

// Counts wrong passwords and wrong recovery answers per user name and blocks the name
// for a while once `maxFailures` of them came within one block period. The two kinds
// count apart: a child who forgot the password and tried too often can still recover it.
class FailureLimiter {
public:
    FailureLimiter(Database& database, const ServiceClock& clock, int maxFailures, std::int64_t blockSeconds);

    [[nodiscard]] bool IsBlocked(FailureKind kind, std::string_view subject);
    // True when this failure started a block.
    [[nodiscard]] bool RecordFailure(FailureKind kind, std::string_view subject);
    void Clear(FailureKind kind, std::string_view subject);

private:
    Database& _database;
    const ServiceClock& _clock;
    int _maxFailures;
    std::int64_t _blockSeconds;
};

}  // namespace Service
