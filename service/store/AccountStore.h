#pragma once

#include "service/db/Database.h"
#include "service/store/Account.h"
#include "service/store/RecoveryChoice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Service {

// The players table. User names are unique regardless of letter case, in any alphabet:
// "Ana" and "ana" are one account, as are "Марко" and "марко". Accounts stored before
// names were folded this way may share a folded name; each of them keeps its exact name
// as its key and answers to that name only, and the shared one can no longer be
// registered in any spelling.
class AccountStore {
public:
    explicit AccountStore(Database& database) : _database(database) {}

    [[nodiscard]] std::optional<Account> FindByName(std::string_view username);
    // Whether a new account may not have this name.
    [[nodiscard]] bool NameTaken(std::string_view username);
    [[nodiscard]] std::optional<Account> FindById(std::int64_t id);
    // The account (under a random id) and its recovery lists, in one write. None when
    // the name is taken.
    [[nodiscard]] std::optional<std::int64_t> Create(const Account& account, const std::vector<RecoveryList>& lists,
                                                     std::int64_t now);
    // Uses up the player's reset grant and sets the new password hash. False, changing
    // nothing, when the player holds no grant for `source` (the digest of the client
    // address that recovered) that is still valid at `now`.
    [[nodiscard]] bool ResetPassword(std::int64_t id, const std::string& source, const std::string& passwordHash,
                                     std::int64_t now);

    // What makes two names the same account; none for a name that is not UTF-8.
    [[nodiscard]] static std::optional<std::string> NameKey(std::string_view username);
    // Keys the stored accounts by NameKey, after keys of another folding; a step of the
    // schema, in the caller's transaction.
    static void FoldStoredNames(Connection& db);

private:
    Database& _database;
};

}  // namespace Service
