#pragma once

#include "service/db/Database.h"
#include "service/store/RecoveryChoice.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Service {

// Each account's recovery lists. They are made once and then kept: lists drawn anew
// for every request would give the right answer away as the one that always comes back.
class RecoveryChoiceStore {
public:
    explicit RecoveryChoiceStore(Database& database) : _database(database) {}

    // Empty when the account has no list under `key`.
    [[nodiscard]] std::vector<RecoveryChoice> List(std::int64_t playerId, std::string_view key);
    // The stored list under `list.key`, or `list` itself after storing it when there was none.
    [[nodiscard]] std::vector<RecoveryChoice> ListOrAdd(std::int64_t playerId, const RecoveryList& list);

    // Inside a write the caller runs.
    static void Insert(Connection& db, std::int64_t playerId, const RecoveryList& list);

private:
    static std::vector<RecoveryChoice> Read(Connection& db, std::int64_t playerId, std::string_view key);

    Database& _database;
};

}  // namespace Service
