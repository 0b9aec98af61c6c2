#include "service/store/AccountStore.h"

#include "service/db/Transaction.h"
#include "service/store/RecoveryChoiceStore.h"
#include "service/text/TextCase.h"

namespace Service {

namespace {

constexpr std::string_view SELECT_ACCOUNT =
    "SELECT id, username, password_hash, avatar, edad, status, recovery_method, question_id, answer_hash "
    "FROM players ";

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
    return account;
}

}  // namespace

std::string AccountStore::NameKey(std::string_view username) { return TextCase::ToLower(username); }

std::optional<Account> AccountStore::FindByName(std::string_view username) {
    return _database.WithConnection([&](Connection& db) {
        Statement statement = db.Prepare(std::string(SELECT_ACCOUNT) + "WHERE username_key = ?1;");
        statement.Bind(1, NameKey(username));
        return ReadAccount(statement);
    });
}

std::optional<Account> AccountStore::FindById(std::int64_t id) {
    return _database.WithConnection([&](Connection& db) {
        Statement statement = db.Prepare(std::string(SELECT_ACCOUNT) + "WHERE id = ?1;");
        statement.Bind(1, id);
        return ReadAccount(statement);
    });
}

std::optional<std::int64_t> AccountStore::Create(const Account& account, const std::vector<RecoveryList>& lists,
                                                 std::int64_t now) {
    return _database.WithConnection([&](Connection& db) -> std::optional<std::int64_t> {
        Transaction transaction(db);
        Statement insert = db.Prepare(
            "INSERT INTO players (username, username_key, password_hash, avatar, edad, status, recovery_method, "
            "question_id, answer_hash, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) "
            "ON CONFLICT (username_key) DO NOTHING;");
        insert.Bind(1, account.username)
            .Bind(2, NameKey(account.username))
            .Bind(3, account.passwordHash)
            .Bind(4, account.avatar)
            .Bind(5, account.edad)
            .Bind(6, account.status)
            .Bind(7, account.recoveryMethod)
            .Bind(8, account.questionId)
            .Bind(9, account.answerHash)
            .Bind(10, now)
            .Run();
        if (db.changes() == 0) return std::nullopt;
        const std::int64_t id = db.lastInsertId();
        for (const RecoveryList& list : lists) {
            RecoveryChoiceStore::Insert(db, id, list);
        }
        transaction.Commit();
        return id;
    });
}

bool AccountStore::ResetPassword(std::int64_t id, const std::string& passwordHash, std::int64_t now) {
    return _database.WithConnection([&](Connection& db) {
        Transaction transaction(db);
        Statement grant = db.Prepare("DELETE FROM reset_grants WHERE player_id = ?1 AND expires_at >= ?2;");
        grant.Bind(1, id).Bind(2, now).Run();
        if (db.changes() == 0) return false;
        db.Prepare("UPDATE players SET password_hash = ?2 WHERE id = ?1;").Bind(1, id).Bind(2, passwordHash).Run();
        transaction.Commit();
        return true;
    });
}

}  // namespace Service
