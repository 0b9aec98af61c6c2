#pragma once

#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/store/AccountStore.h"
#include "service/store/AttemptLimiter.h"
#include "service/store/CatalogStore.h"
#include "service/store/RecoveryChoiceStore.h"

namespace Service {

// `Endpoints::RECOVER_BEGIN`: 800 with the account's method `tq` and its lists: method 1
// the offered questions `qs` with an answer list each in n1..n4, method 2 the lists
// a1..a3. 802 without the field, 801 when it is empty, 806 for an unknown name, 803 when
// the account has no recovery data, 807 when the address or everyone together started
// too many (an address that signed in to the name is not counted).
class RecoveryBeginEndpoint {
public:
    RecoveryBeginEndpoint(AccountStore& accounts, CatalogStore& catalog, RecoveryChoiceStore& choices,
                          AttemptLimiter& limiter)
        : _accounts(accounts), _catalog(catalog), _choices(choices), _limiter(limiter) {}

    [[nodiscard]] Reply Handle(const FormFields& form, const std::string& clientAddress);

private:
    AccountStore& _accounts;
    CatalogStore& _catalog;
    RecoveryChoiceStore& _choices;
    AttemptLimiter& _limiter;
};

}  // namespace Service
