#pragma once

#include "service/ServiceClock.h"
#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/recovery/AccountFactory.h"
#include "service/store/AccountStore.h"
#include "service/store/AttemptLimiter.h"
#include "service/store/CatalogStore.h"

namespace Service {

// `Endpoints::USER_REGISTER`: 303 when a field is missing or empty; 304 for a value that
// cannot be taken (a name or answer with control characters or blanks at an end, or too
// long; an age outside 4 to 99; a question number that names no offered question; a
// policy not accepted); 302 when the passwords differ; 304 also once the client address
// has used up its budget; 301 when the name is taken; 300 with the new player.
class RegistrationEndpoint {
public:
    RegistrationEndpoint(AccountStore& accounts, CatalogStore& catalog, AccountFactory& factory,
                         AttemptLimiter& limiter)
        : _accounts(accounts), _catalog(catalog), _factory(factory), _limiter(limiter) {}

    [[nodiscard]] Reply Handle(const FormFields& form, const std::string& clientAddress);

private:
    AccountStore& _accounts;
    CatalogStore& _catalog;
    AccountFactory& _factory;
    AttemptLimiter& _limiter;
};

}  // namespace Service
