/*
 * Keeps counts of attempts in the failures table and decides from them whether another may be
 * tried. Reserve turns an attempt into a set of allowances, checks them all and counts against
 * each of them in one write, before the caller tries anything. The caller hands the reservation
 * back to Succeeded if the attempt worked; after a failure there is nothing to do, as it is
 * already counted. SignedIn leaves an 'owner' row in the same table, which later makes Reserve
 * count that address apart for that name.
 */
#include "service/store/AttemptLimiter.h"

#include "service/security/Secrets.h"
#include "service/store/AccountStore.h"

namespace Service {

namespace {

// Held in 64 bits, because the hundred years below come to 3,162,240,000 seconds, more than a
// 32-bit integer can hold.
constexpr std::int64_t DAY = 24 * 60 * 60;
// A count that only signing in ends.
constexpr std::int64_t UNTIL_SIGNED_IN = 100 * 366 * DAY;

}  // namespace

AttemptLimiter::AttemptLimiter(Database& database, const ServiceClock& clock, AttemptRules rules, std::string key)
    : _database(database), _clock(clock), _rules(rules), _key(std::move(key)) {}

// The word before the line break keeps the two sorts of digest apart: an address and a user name
// spelled the same are digested from different texts.
std::string AttemptLimiter::Source(std::string_view address) const {
    return Secrets::KeyedDigest(_key, std::string("address\n").append(address));
}

std::string AttemptLimiter::NameSubject(std::string_view name) const {
    // A name that is not UTF-8 is counted as it came; it cannot meet a key.
    return Secrets::KeyedDigest(_key, "name\n" + AccountStore::NameKey(name).value_or(std::string(name)));
}

// Lists the rows an attempt counts against, each with its limit and window. An empty subject or
// source makes one row common to all: a stranger's recovery counts in the name's row with source
// "", an owner's in a row of its own address. Apart from recovery starts, every kind also ends
// with the address row, which is the only one for a reset or for a login without a name.
std::vector<AttemptLimiter::Allowance> AttemptLimiter::AllowancesOf(AttemptKind kind,
                                                                    const std::optional<std::string>& name,
                                                                    const std::string& source, bool owner) const {
    // What the owner's addresses try is counted per address, apart from everyone else.
    const std::string shared = owner ? source : "";
    std::vector<Allowance> allowances;
    if (kind == AttemptKind::Login && name) {
        allowances.push_back({"login", *name, source, _rules.maxLoginFailures, _rules.blockSeconds});
        if (!owner) allowances.push_back({"login-name", *name, "", _rules.nameLoginBudget, _rules.blockSeconds});
    } else if (kind == AttemptKind::Recovery && name) {
        allowances.push_back({"recovery", *name, shared, _rules.maxRecoveryFailures, DAY});
        allowances.push_back({"recovery-total", *name, shared, _rules.maxRecoveryTotal, UNTIL_SIGNED_IN});
    } else if (kind == AttemptKind::RecoveryBegin) {
        // No hash: the owner's starts cost nothing, and others' only what is shared.
        if (owner) return allowances;
        allowances.push_back({"begin", source, "", _rules.beginAddressBudget, _rules.blockSeconds});
        allowances.push_back({"begin-total", "", "", _rules.beginTotalBudget, _rules.blockSeconds});
        return allowances;
    } else if (kind == AttemptKind::Registration) {
        allowances.push_back({"registration-total", "", "", _rules.registrationTotalBudget, _rules.blockSeconds});
    }
    allowances.push_back({"address", source, "", _rules.addressBudget, _rules.blockSeconds});
    return allowances;
}

AttemptLimiter::Reservation AttemptLimiter::Reserve(AttemptKind kind, std::optional<std::string_view> name,
                                                    std::string_view address) {
    const std::int64_t now = _clock.NowSeconds();
    const std::optional<std::string> subject = name ? std::optional(NameSubject(*name)) : std::nullopt;
    const std::string source = Source(address);
    return _database.Write([&](Connection& db) {
        Reservation reservation;
        bool owner = false;
        // Only whether the row exists matters, not its count, which SignedIn stores as 0. Without
        // a name the attempt is a stranger's.
        if (subject) {
            Statement known =
                db.Prepare("SELECT count FROM failures WHERE kind = 'owner' AND subject = ?1 AND source = ?2;");
            owner = known.Bind(1, *subject).Bind(2, source).Step();
        }
        const auto allowances = AllowancesOf(kind, subject, source, owner);
        if (allowances.empty()) {
            reservation.allowed = true;
            return reservation;
        }
        struct Count {
            std::int64_t count = 0;
            std::int64_t firstAt = 0;
        };
        std::vector<Count> counts;
        // Each count's row exists and is held by this transaction before it is read, so
        // that servers sharing the database count one after another, never from one
        // reading (a row of no count reads as none).
        Statement hold = db.Prepare(
            "INSERT INTO failures (kind, subject, source, count, first_at, blocked_until) VALUES (?1, ?2, ?3, 0, ?4, "
            "0) ON CONFLICT (kind, subject, source) DO UPDATE SET count = failures.count;");
        for (const Allowance& allowance : allowances) {
            hold.Bind(1, allowance.kind).Bind(2, allowance.subject).Bind(3, allowance.source).Bind(4, now).Run();
            hold.Reset();
        }
        Statement read = db.Prepare(
            "SELECT count, first_at, blocked_until FROM failures WHERE kind = ?1 AND subject = ?2 AND "
            "source = ?3;");
        // All rows are checked before one is counted, so an attempt refused by one allowance does
        // not spend the others. The zero rows made above may remain, and do no harm to later
        // counts.
        for (const Allowance& allowance : allowances) {
            read.Bind(1, allowance.kind).Bind(2, allowance.subject).Bind(3, allowance.source);
            Count count{0, now};
            if (read.Step()) {
                if (read.Integer(2) > now) return reservation;
                // Attempts older than the window are forgotten.
                if (read.Integer(1) > now - allowance.window) count = {read.Integer(0), read.Integer(1)};
            }
            read.Reset();
            counts.push_back(count);
        }
        Statement write = db.Prepare(
            "INSERT INTO failures (kind, subject, source, count, first_at, blocked_until) VALUES (?1, ?2, ?3, ?4, ?5, "
            "?6) ON CONFLICT (kind, subject, source) DO UPDATE SET count = excluded.count, first_at = "
            "excluded.first_at, blocked_until = excluded.blocked_until;");
        for (std::size_t i = 0; i < allowances.size(); ++i) {
            const Allowance& allowance = allowances[i];
            // The attempt that reaches the limit is still allowed, but sets the block for the
            // next. With a limit of 5 and a window of 900, a first attempt at 1000 and a fifth at
            // 1300 block until 2200. By then the first is older than the window, so counting
            // starts afresh. The window runs from the first attempt; later ones do not extend it.
            const std::int64_t count = counts[i].count + 1;
            const bool blocks = count >= allowance.limit;
            write.Bind(1, allowance.kind)
                .Bind(2, allowance.subject)
                .Bind(3, allowance.source)
                .Bind(4, count)
                .Bind(5, counts[i].firstAt)
                .Bind(6, blocks ? now + allowance.window : 0)
                .Run();
            write.Reset();
            reservation.lastAllowed = reservation.lastAllowed || blocks;
            reservation.counted.push_back({allowance.kind, allowance.subject, allowance.source, blocks});
        }
        reservation.allowed = true;
        return reservation;
    });
}

void AttemptLimiter::Succeeded(AttemptKind kind, const Reservation& reservation) {
    if (!reservation.allowed || kind == AttemptKind::Registration) return;
    _database.Write([&](Connection& db) {
        for (const Counted& counted : reservation.counted) {
            // The address keeps the attempt: a right answer costs a hash like a wrong one.
            if (counted.kind == "address") continue;
            // Removes the whole row, so earlier failures go with this attempt, and so does a block
            // it started by being the last allowed. A registration returns above and keeps its
            // counts.
            db.Prepare("DELETE FROM failures WHERE kind = ?1 AND subject = ?2 AND source = ?3;")
                .Bind(1, counted.kind)
                .Bind(2, counted.subject)
                .Bind(3, counted.source)
                .Run();
        }
    });
}

void AttemptLimiter::SignedIn(std::string_view name, std::string_view address) {
    const std::string subject = NameSubject(name);
    const std::string source = Source(address);
    _database.Write([&](Connection& db) {
        db.Prepare(
              "INSERT INTO failures (kind, subject, source, count, first_at, blocked_until) VALUES ('owner', ?1, ?2, "
              "0, ?3, 0) ON CONFLICT (kind, subject, source) DO NOTHING;")
            .Bind(1, subject)
            .Bind(2, source)
            .Bind(3, _clock.NowSeconds())
            .Run();
        // No condition on the source: the row strangers share and those of single owner addresses
        // go alike.
        db.Prepare("DELETE FROM failures WHERE kind IN ('recovery', 'recovery-total') AND subject = ?1;")
            .Bind(1, subject)
            .Run();
    });
}

void AttemptLimiter::ClearLogins(std::string_view name) {
    const std::string subject = NameSubject(name);
    _database.Write([&](Connection& db) {
        // One delete reaches the login rows of every address that tried this name; its owner and
        // recovery rows stay.
        db.Prepare("DELETE FROM failures WHERE kind = 'login' AND subject = ?1;").Bind(1, subject).Run();
    });
}

}  // namespace Service
