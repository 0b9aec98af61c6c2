#pragma once

#include "service/ServiceClock.h"
#include "service/db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Service {

enum class AttemptKind { Login, Recovery, Reset, Registration };

struct AttemptRules {
    // Wrong passwords per user name and client address within `blockSeconds`.
    int maxLoginFailures = 5;
    std::int64_t blockSeconds = 15 * 60;
    // Wrong recovery answers per account within a day, from any address.
    int maxRecoveryFailures = 2;
    // Logins, recoveries, resets and registrations, right or wrong (each costs a hash),
    // per client address within `blockSeconds`.
    int addressBudget = 30;
};

// Counts attempts that cost a hash or can give an account away, and refuses them once
// too many came. An attempt is counted before it is tried, in one write (check and
// count), so however many arrive at once no more than the allowed number are ever
// tried; one that succeeds gives the name's count back, never the address's. A count that reaches its limit blocks
// for a while. What was typed (names) and the client addresses are kept only as
// digests keyed with a secret of the service.
class AttemptLimiter {
public:
    struct Counted {
        std::string kind;
        std::string subject;
        std::string source;
        bool startedBlock = false;
    };
    struct Reservation {
        bool allowed = false;
        // This attempt used up an allowance: if it fails, what it tried is blocked now.
        bool lastAllowed = false;
        std::vector<Counted> counted;
    };

    AttemptLimiter(Database& database, const ServiceClock& clock, AttemptRules rules, std::string key);

    // Counts the attempt against the name (for logins and recoveries) and the address;
    // counts nothing and is not allowed while either is blocked.
    [[nodiscard]] Reservation Reserve(AttemptKind kind, std::optional<std::string_view> name, std::string_view address);
    // The attempt succeeded: the name's count starts again (the address's stays spent).
    void Succeeded(AttemptKind kind, const Reservation& reservation);
    // A login block of `name`, from any address, ends (a new password was set).
    void ClearLogins(std::string_view name);
    // The digest under which `address` is kept (also for reset grants).
    [[nodiscard]] std::string Source(std::string_view address) const;

private:
    struct Allowance {
        std::string kind;
        std::string subject;
        std::string source;
        int limit;
        std::int64_t window;
    };
    [[nodiscard]] std::vector<Allowance> AllowancesOf(AttemptKind kind, std::optional<std::string_view> name,
                                                      std::string_view address) const;
    [[nodiscard]] std::string NameSubject(std::string_view name) const;

    Database& _database;
    const ServiceClock& _clock;
    AttemptRules _rules;
    std::string _key;
};

}  // namespace Service
