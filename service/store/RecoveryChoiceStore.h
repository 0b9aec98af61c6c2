#pragma once

#include "service/db/Database.h"
#include "service/security/RecoverySeal.h"
#include "service/store/RecoveryChoice.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Service {

// Each account's recovery lists. They are made once and then kept: lists drawn anew
// for every request would give the right answer away as the one that always comes back.
// The choices are kept sealed (RecoverySeal): the database alone shows none of them.
class RecoveryChoiceStore {
public:
    RecoveryChoiceStore(Database& database, const RecoverySeal& seal) : _database(database), _seal(seal) {}

    // Empty when the account has no list under `key`.
    [[nodiscard]] std::vector<RecoveryChoice> List(std::int64_t playerId, std::string_view key);
    // The stored list under `list.key`, or `list` itself after storing it when there was none.
    [[nodiscard]] std::vector<RecoveryChoice> ListOrAdd(std::int64_t playerId, const RecoveryList& list);

    // `list` with every choice sealed, as Insert takes it.
    [[nodiscard]] static RecoveryList Sealed(const RecoverySeal& seal, const RecoveryList& list);
    // Inside a write the caller runs; `list` as Sealed gives it.
    static void Insert(Connection& db, std::int64_t playerId, const RecoveryList& list);
    // Seals the choices and answer hashes stored in clear before they were sealed.
    void SealStored();

private:
    [[nodiscard]] std::vector<RecoveryChoice> Read(Connection& db, std::int64_t playerId, std::string_view key) const;

    Database& _database;
    const RecoverySeal& _seal;
};

}  // namespace Service
