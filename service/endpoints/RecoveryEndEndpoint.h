#pragma once

#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/security/PasswordHasher.h"
#include "service/store/AccountStore.h"
#include "service/store/CatalogStore.h"
#include "service/store/FailureLimiter.h"
#include "service/store/ResetGrants.h"

namespace Service {

// POST "/user/recover/end": "us", "tq" and, for method 1, "qs" (position of the chosen
// question among those offered, from 1) and "aw" (the chosen answer's text); for
// method 2, "a1", "a2", "a3" (the chosen choices' ids). 800 with the player, which
// opens a reset window for that player; 807 for a wrong answer, and while recovery of
// the name is blocked after repeated wrong answers; 802 without "us"; 804 when "tq" is
// missing or not the account's method; 805 when the method's fields are missing; 801
// when a field is empty; 806 for an unknown name.
class RecoveryEndEndpoint {
public:
    RecoveryEndEndpoint(AccountStore& accounts, CatalogStore& catalog, FailureLimiter& failures, ResetGrants& grants,
                        const PasswordHasher& hasher)
        : _accounts(accounts), _catalog(catalog), _failures(failures), _grants(grants), _hasher(hasher) {}

    [[nodiscard]] Reply Handle(const FormFields& form);

private:
    [[nodiscard]] bool ProvesMethod1(const Account& account, const std::string& position, const std::string& answer);

    AccountStore& _accounts;
    CatalogStore& _catalog;
    FailureLimiter& _failures;
    ResetGrants& _grants;
    const PasswordHasher& _hasher;
};

}  // namespace Service
