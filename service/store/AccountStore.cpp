/*
 * Reads and writes player accounts. Both lookups share one column list and one row reader, and
 * names are matched through NameKey, whose result is stored beside the name as typed. Create and
 * ResetPassword each make their check and their change inside a single database write, and report
 * a refusal by their result instead of throwing.
 */
#include "service/store/AccountStore.h"

#include "service/security/Secrets.h"
#include "service/store/RecoveryChoiceStore.h"
#include "service/text/TextCase.h"

namespace Service {

namespace {

// ReadAccount reads these columns by position, 0 to 9, so the two must change together. The
// closing space keeps the WHERE that callers append apart from the table name.
constexpr std::string_view SELECT_ACCOUNT =
    "SELECT id, username, password_hash, avatar, edad, status, recovery_method, question_id, answer_hash, "
    "answer_folded "
    "FROM players ";

// Takes the step itself, so callers pass a statement that is bound but not yet stepped; no row
// gives nullopt.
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
    // Read as optional because an account that recovers by choice lists needs no question.
    account.questionId = statement.OptionalText(7);
    account.answerHash = statement.Text(8);
    account.answerFolded = statement.Integer(9) != 0;
    return account;
}

}  // namespace

// "Ana" and "ANA" both give "ana". The result is stored in username_key and goes into
// AttemptLimiter's name digests, so a changed rule would no longer match the rows already kept.
std::string AccountStore::NameKey(std::string_view username) { return TextCase::ToLower(username); }

std::optional<Account> AccountStore::FindByName(std::string_view username) {
    return _database.Read([&](Connection& db) {
        Statement statement = db.Prepare(std::string(SELECT_ACCOUNT) + "WHERE username_key = ?1;");
        statement.Bind(1, NameKey(username));
        return ReadAccount(statement);
    });
}

std::optional<Account> AccountStore::FindById(std::int64_t id) {
    return _database.Read([&](Connection& db) {
        Statement statement = db.Prepare(std::string(SELECT_ACCOUNT) + "WHERE id = ?1;");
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
        // The name is checked before the insert because ON CONFLICT DO NOTHING hides which value
        // collided. With a taken name no new id would help, and the loop below would never end.
        Statement taken = db.Prepare("SELECT 1 FROM players WHERE username_key = ?1;");
        taken.Bind(1, NameKey(account.username));
        if (taken.Step()) return std::nullopt;
        // Ids are drawn at random, so that no one can count through the accounts; a
        // draw that meets an existing id is drawn again.
        std::int64_t id = 0;
        // The test for id 0 forces the first pass, whatever count an earlier statement left in
        // changes(). After that, 0 changes means that the insert met an existing row.
        while (db.changes() == 0 || id == 0) {
            id = Secrets::RandomId();
            insert.Bind(1, id)
                .Bind(2, account.username)
                .Bind(3, NameKey(account.username))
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
        for (const RecoveryList& list : lists) {
            RecoveryChoiceStore::Insert(db, id, list);
        }
        return id;
    });
}

// The DELETE both checks the grant and uses it up, so one grant pays for one new password. A grant
// that expires at 100 still counts when now is 100, but not at 101.
bool AccountStore::ResetPassword(std::int64_t id, const std::string& source, const std::string& passwordHash,
                                 std::int64_t now) {
    return _database.Write([&](Connection& db) {
        Statement grant =
            db.Prepare("DELETE FROM reset_grants WHERE player_id = ?1 AND source = ?2 AND expires_at >= ?3;");
        grant.Bind(1, id).Bind(2, source).Bind(3, now).Run();
        // Must be asked before the UPDATE, which would replace the count.
        if (db.changes() == 0) return false;
        db.Prepare("UPDATE players SET password_hash = ?2 WHERE id = ?1;").Bind(1, id).Bind(2, passwordHash).Run();
        return true;
    });
}

}  // namespace Service
