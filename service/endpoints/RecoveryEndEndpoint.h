#pragma once

#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/security/PasswordHasher.h"
#include "service/store/AccountStore.h"
#include "service/store/AttemptLimiter.h"
#include "service/store/CatalogStore.h"
#include "service/store/RecoveryChoiceStore.h"
#include "service/store/ResetGrants.h"

namespace Service {

// Both ends of a recovery, `Endpoints::RECOVER_END_METHOD_1` and `_2`: for method 1,
// "qs" (position of the chosen question among those offered, from 1) and "aw" (the
// chosen answer's text, in any letter case); for method 2, "a1", "a2", "a3" (the chosen
// choices' ids). 800 with the player, which opens a reset window for that player and
// this client address; 807 for a wrong answer, and while the account's recovery is
// blocked (two wrong answers in a day, a few in all until it signs in again) or the
// address has used up its budget; 802
// without "us"; 804 when "tq" is missing or not the account's method; 805 when the
// method's fields are missing; 801 when a field is empty; 806 for an unknown name (after
// the same hash as a known one).
class RecoveryEndEndpoint {
public:
    RecoveryEndEndpoint(AccountStore& accounts, CatalogStore& catalog, RecoveryChoiceStore& choices,
                        AttemptLimiter& limiter, ResetGrants& grants, const PasswordHasher& hasher,
                        const RecoverySeal& seal)
        : _accounts(accounts),
          _catalog(catalog),
          _choices(choices),
          _limiter(limiter),
          _grants(grants),
          _hasher(hasher),
          _seal(seal) {}

    [[nodiscard]] Reply Handle(const FormFields& form, const std::string& clientAddress);

private:
    // The stored answer hash checks `proof` (a hash that does not open checks nothing).
    [[nodiscard]] bool Verifies(const Account& account, std::string_view proof) const;
    [[nodiscard]] bool ProvesMethod1(const Account& account, const std::string& position, const std::string& answer);

    AccountStore& _accounts;
    CatalogStore& _catalog;
    RecoveryChoiceStore& _choices;
    AttemptLimiter& _limiter;
    ResetGrants& _grants;
    const PasswordHasher& _hasher;
    const RecoverySeal& _seal;
};

}  // namespace Service
