/*
 * Finds and creates player accounts, replaces passwords against a one-time grant, and re-keys
 * stored names when the folding changes. Lookups by name and the taken check both start from
 * NameKey, and the table shared_name_keys then decides whether the folded key or the exact
 * spelling counts. Create and ResetPassword each check and change within one database write.
 * FoldStoredNames instead works on the connection it is handed, and lookups by name rely on the
 * keys it leaves.
 */
#include "service/store/AccountStore.h"

#include "service/security/Secrets.h"
#include "service/store/RecoveryChoiceStore.h"
#include "service/text/TextFold.h"

#include <map>
#include <vector>

namespace Service {

namespace {

// ReadAccount fetches these columns by number, so one added, dropped or moved here has to change
// there too. The trailing space lets a condition follow directly.
constexpr std::string_view SELECT_ACCOUNT =
    "SELECT id, username, password_hash, avatar, edad, status, recovery_method, question_id, answer_hash, "
    "answer_folded "
    "FROM players ";

// Built by appending: GCC 12 warns falsely on a string + literal here.
std::string SelectAccounts(std::string_view condition) {
    std::string sql(SELECT_ACCOUNT);
    sql.append(condition);
    return sql;
}

std::optional<Account> ReadAccount(Statement& statement) {
    if (!statement.Step()) return std::nullopt;
    Account account;
    account.id = statement.Integer(0);
    account.username = statement.Text(1);
    account.passwordHash = statement.Text(2);
    account.avatar = statement.Text(3);
    account.edad = statement.Text(4);
    account.status = statement.Text(5);
    account.recoveryMethod = static_cast<int>(statement.Integer(6));
    account.questionId = statement.OptionalText(7);
    account.answerHash = statement.Text(8);
    account.answerFolded = statement.Integer(9) != 0;
    return account;
}

// Asks both tables, because accounts that share a folded key are stored under their exact names:
// players alone may hold no row for that folded key, yet it must stay closed to new accounts.
bool Taken(Connection& db, const std::string& key) {
    Statement taken = db.Prepare(
        "SELECT EXISTS (SELECT 1 FROM players WHERE username_key = ?1) "
        "OR EXISTS (SELECT 1 FROM shared_name_keys WHERE name_key = ?1);");
    taken.Bind(1, key);
    return taken.Step() && taken.Integer(0) != 0;
}

}  // namespace

std::optional<std::string> AccountStore::NameKey(std::string_view username) { return TextFold::Caseless(username); }

std::optional<Account> AccountStore::FindByName(std::string_view username) {
    const auto key = NameKey(username);
    if (!key) return std::optional<Account>();
    return _database.Read([&](Connection& db) {
        Statement shared = db.Prepare("SELECT 1 FROM shared_name_keys WHERE name_key = ?1;");
        shared.Bind(1, *key);
        const bool exactOnly = shared.Step();
        Statement statement = db.Prepare(SelectAccounts("WHERE username_key = ?1;"));
        // If "Ana" and "ana" are both stored and share the key "ana", "Ana" is looked up as typed
        // and finds its own account, while "ANA" finds neither. Without that shared key, all three
        // would be looked up as "ana".
        statement.Bind(1, exactOnly ? std::string(username) : *key);
        return ReadAccount(statement);
    });
}

bool AccountStore::NameTaken(std::string_view username) {
    const auto key = NameKey(username);
    // A name without a key counts as taken, and the database is not asked. The answer may be out
    // of date once an account is stored, so Create checks again in its own write.
    return !key || _database.Read([&](Connection& db) { return Taken(db, *key); });
}

std::optional<Account> AccountStore::FindById(std::int64_t id) {
    return _database.Read([&](Connection& db) {
        Statement statement = db.Prepare(SelectAccounts("WHERE id = ?1;"));
        statement.Bind(1, id);
        return ReadAccount(statement);
    });
}

std::optional<std::int64_t> AccountStore::Create(const Account& account, const std::vector<RecoveryList>& lists,
                                                 std::int64_t now) {
    return _database.Write([&](Connection& db) -> std::optional<std::int64_t> {
        Statement insert = db.Prepare(
            "INSERT INTO players (id, username, username_key, password_hash, avatar, edad, status, recovery_method, "
            "question_id, answer_hash, answer_folded, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
            "?11, ?12) ON CONFLICT DO NOTHING;");
        const auto key = NameKey(account.username);
        if (!key || Taken(db, *key)) return std::nullopt;
        // Ids are drawn at random, so that no one can count through the accounts; a
        // draw that meets an existing id is drawn again.
        std::int64_t id = 0;
        // The change count may still be that of an earlier statement on entry, so id == 0 forces
        // the first draw. Afterwards, zero changes means the insert met an existing row and did
        // nothing: the name is checked again, and another id is tried only if it is still free.
        while (db.changes() == 0 || id == 0) {
            // Another server may have stored the name meanwhile (its row was waited for).
            if (id != 0 && Taken(db, *key)) return std::nullopt;
            id = Secrets::RandomId();
            insert.Bind(1, id)
                .Bind(2, account.username)
                .Bind(3, *key)
                .Bind(4, account.passwordHash)
                .Bind(5, account.avatar)
                .Bind(6, account.edad)
                .Bind(7, account.status)
                .Bind(8, account.recoveryMethod)
                .Bind(9, account.questionId)
                .Bind(10, account.answerHash)
                .Bind(11, account.answerFolded ? 1 : 0)
                .Bind(12, now)
                .Run();
            insert.Reset();
        }
        // Runs after the loop, so that the lists carry the id that was finally stored. Their
        // answers are written as handed over; nothing here seals them.
        for (const RecoveryList& list : lists) {
            RecoveryChoiceStore::Insert(db, id, list);
        }
        return id;
    });
}

bool AccountStore::ResetPassword(std::int64_t id, const std::string& source, const std::string& passwordHash,
                                 std::int64_t now) {
    return _database.Write([&](Connection& db) {
        // Deleting the grant is also the test for it: no deleted row means no valid grant, and the
        // password stays as it is. A used grant is gone for a second call. One that expires
        // exactly at `now` still counts.
        Statement grant =
            db.Prepare("DELETE FROM reset_grants WHERE player_id = ?1 AND source = ?2 AND expires_at >= ?3;");
        grant.Bind(1, id).Bind(2, source).Bind(3, now).Run();
        if (db.changes() == 0) return false;
        db.Prepare("UPDATE players SET password_hash = ?2 WHERE id = ?1;").Bind(1, id).Bind(2, passwordHash).Run();
        return true;
    });
}

void AccountStore::FoldStoredNames(Connection& db) {
    struct Stored {
        std::int64_t id = 0;
        std::string username;
        std::string key;
    };
    std::map<std::string, std::vector<Stored>> byKey;
    Statement all = db.Prepare("SELECT id, username, username_key FROM players;");
    while (all.Step()) {
        Stored stored{all.Integer(0), all.Text(1), all.Text(2)};
        // Registration never took such a name; it keeps the key it has.
        if (const auto key = NameKey(stored.username)) byKey[*key].push_back(std::move(stored));
    }
    // Every changing key is first moved out of the way (no name holds a control
    // character), so that no new key meets an old one not yet changed.
    Statement park =
        db.Prepare("UPDATE players SET username_key = CAST(?2 AS TEXT) || CAST(id AS TEXT) WHERE id = ?1;");
    Statement rekey = db.Prepare("UPDATE players SET username_key = ?2 WHERE id = ?1;");
    Statement share = db.Prepare("INSERT INTO shared_name_keys (name_key) VALUES (?1);");
    std::vector<std::pair<std::int64_t, std::string>> changes;
    for (const auto& [key, accounts] : byKey) {
        // Names stored apart stay apart; none of them is given to the other.
        if (accounts.size() > 1) {
            share.Bind(1, key).Run();
            share.Reset();
        }
        for (const Stored& stored : accounts) {
            // With "Ana" (id 5) and "ana" (id 9) in one group, "ana" becomes a shared key, 5 wants
            // "Ana" and 9 wants "ana". An account alone in its group wants the folded key. Whoever
            // already holds the wanted key is left out of both passes.
            std::string wanted = accounts.size() > 1 ? stored.username : key;
            if (wanted == stored.key) continue;
            park.Bind(1, stored.id).Bind(2, "\x01").Run();
            park.Reset();
            changes.emplace_back(stored.id, std::move(wanted));
        }
    }
    // A separate pass, because the loop above must first have parked every changing row. Setting
    // final keys there could give one account a key that another, later in the map, still holds.
    for (const auto& [id, key] : changes) {
        rekey.Bind(1, id).Bind(2, key).Run();
        rekey.Reset();
    }
}

}  // namespace Service
