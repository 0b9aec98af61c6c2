#pragma once

#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/security/PasswordHasher.h"
#include "service/store/AccountStore.h"
#include "service/store/FailureLimiter.h"

namespace Service {

// POST "/user/session": "us", "ps". 200 with the player; 203 for a wrong password or an
// unknown name alike; 202 when a field is missing; 201 while the name is blocked, and
// for the failure that starts the block.
class LoginEndpoint {
public:
    LoginEndpoint(AccountStore& accounts, FailureLimiter& failures, const PasswordHasher& hasher)
        : _accounts(accounts), _failures(failures), _hasher(hasher) {}

    [[nodiscard]] Reply Handle(const FormFields& form);

private:
    AccountStore& _accounts;
    FailureLimiter& _failures;
    const PasswordHasher& _hasher;
};

}  // namespace Service
