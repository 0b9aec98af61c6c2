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

// The players table. User names are unique regardless of letter case: "Ana" and
// "ana" are one account.
class AccountStore {
public:
    explicit AccountStore(Database& database) : _database(database) {}

    [[nodiscard]] std::optional<Account> FindByName(std::string_view username);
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

    // What makes two names the same account.
    [[nodiscard]] static std::string NameKey(std::string_view username);

private:
    Database& _database;
};

}  // namespace Service
