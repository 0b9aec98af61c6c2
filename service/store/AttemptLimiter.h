#pragma once

#include "service/ServiceClock.h"
#include "service/db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Service {

enum class AttemptKind { Login, Recovery, Reset, Registration, RecoveryBegin };

struct AttemptRules {
    // Wrong passwords per user name and client address within `blockSeconds`.
    int maxLoginFailures = 5;
    std::int64_t blockSeconds = 15 * 60;
    // Wrong recovery answers per account within a day, from any address.
    int maxRecoveryFailures = 2;
    // Logins, recoveries, resets and registrations, right or wrong (each costs a hash),
    // per client address within `blockSeconds`.
    int addressBudget = 30;
    // Wrong passwords per user name within `blockSeconds` from every address that never
    // signed in to it, together: guessers spread over many addresses slow down to this,
    // while the owner's own addresses keep their allowance.
    int nameLoginBudget = 10;
    // Wrong recovery answers per account in all, after which its recovery stays closed
    // until it next signs in: the stored choices never change, so a daily allowance
    // alone gives every answer away within days.
    int maxRecoveryTotal = 4;
    // Recovery starts per client address, and from all addresses together, within
    // `blockSeconds` (not counted from an address that signed in to the name).
    int beginAddressBudget = 30;
    int beginTotalBudget = 600;
    // Registrations from all addresses together within `blockSeconds`.
    int registrationTotalBudget = 120;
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

    // Counts the attempt against the name (logins, recoveries, their starts), the address
    // and what all addresses share; counts nothing and is not allowed while one is
    // blocked. An address that signed in to the name is counted apart from the others,
    // so guessers cannot spend its owner's allowance.
    [[nodiscard]] Reservation Reserve(AttemptKind kind, std::optional<std::string_view> name, std::string_view address);
    // The attempt succeeded: the name's count starts again (the address's stays spent).
    void Succeeded(AttemptKind kind, const Reservation& reservation);
    // `name` signed in (or registered) from `address`: the address counts as its owner's
    // from now on, and the name's closed recovery opens again.
    void SignedIn(std::string_view name, std::string_view address);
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
    [[nodiscard]] std::vector<Allowance> AllowancesOf(AttemptKind kind, const std::optional<std::string>& name,
                                                      const std::string& source, bool owner) const;
    [[nodiscard]] std::string NameSubject(std::string_view name) const;

    Database& _database;
    const ServiceClock& _clock;
    AttemptRules _rules;
    std::string _key;
};

}  // namespace Service
