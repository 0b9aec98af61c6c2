#pragma once

#include "service/ServiceClock.h"
#include "service/recovery/DecoySource.h"
#include "service/security/PasswordHasher.h"
#include "service/security/RecoverySeal.h"
#include "service/store/Account.h"
#include "service/store/AccountStore.h"
#include "service/store/CatalogStore.h"

#include <array>
#include <optional>
#include <string>

namespace Service {

// Makes accounts with everything their recovery needs: the hashes, and the choice
// lists drawn once for good, the answer's hash and the lists sealed.
class AccountFactory {
public:
    // The three lists of method 2, in order.
    static constexpr std::array<const char*, 3> FACT_LISTS = {"a1", "a2", "a3"};

    AccountFactory(AccountStore& accounts, CatalogStore& catalog, const PasswordHasher& hasher,
                   const ServiceClock& clock, const RecoverySeal& seal, DecoySource& decoys)
        : _accounts(accounts), _catalog(catalog), _hasher(hasher), _clock(clock), _seal(seal), _decoys(decoys) {}

    // Method 1: the answer to catalogue question `questionId`, in any letter case,
    // proves the player; every catalogue question gets its list, the player's own with
    // the answer among decoys.
    // None when the name is taken.
    [[nodiscard]] std::optional<Account> CreateWithQuestion(const std::string& username, const std::string& password,
                                                            const std::string& edad, const std::string& questionId,
                                                            const std::string& answer);
    // Method 2: three facts, each offered among decoys of its own list ("a1" to "a3");
    // the ids of the three right choices prove the player.
    [[nodiscard]] std::optional<Account> CreateWithFacts(const std::string& username, const std::string& password,
                                                         const std::string& edad,
                                                         const std::array<std::string, 3>& facts);

    // The decoy pool of a catalogue question.
    [[nodiscard]] static std::string QuestionPool(const std::string& questionId) { return "question:" + questionId; }
    // What the three right choice ids of method 2 are hashed as.
    [[nodiscard]] static std::string FactProof(const std::string& a1, const std::string& a2, const std::string& a3) {
        return a1 + "\n" + a2 + "\n" + a3;
    }

private:
    std::optional<Account> Store(Account account, const std::vector<RecoveryList>& lists);
    [[nodiscard]] std::vector<std::string> Decoys(const std::string& pool, const std::string& ownPool,
                                                  const std::string& answer);

    AccountStore& _accounts;
    CatalogStore& _catalog;
    const PasswordHasher& _hasher;
    const ServiceClock& _clock;
    const RecoverySeal& _seal;
    DecoySource& _decoys;
};

}  // namespace Service
