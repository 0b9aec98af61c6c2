#pragma once

#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/security/PasswordHasher.h"
#include "service/store/AccountStore.h"
#include "service/store/AttemptLimiter.h"

namespace Service {

// `Endpoints::USER_SESSION`: 200 with the player; 203 for a wrong password or an unknown
// name alike; 202 when a field is missing; 201 while the name is blocked for this client
// address or the address has used up its budget, and for the failure that starts such a
// block.
class LoginEndpoint {
public:
    LoginEndpoint(AccountStore& accounts, AttemptLimiter& limiter, const PasswordHasher& hasher)
        : _accounts(accounts), _limiter(limiter), _hasher(hasher) {}

    [[nodiscard]] Reply Handle(const FormFields& form, const std::string& clientAddress);

private:
    AccountStore& _accounts;
    AttemptLimiter& _limiter;
    const PasswordHasher& _hasher;
};

}  // namespace Service
