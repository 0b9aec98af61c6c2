#pragma once

#include "service/ServiceClock.h"
#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/security/PasswordHasher.h"
#include "service/store/AccountStore.h"
#include "service/store/FailureLimiter.h"
#include "service/store/ResetGrants.h"

namespace Service {

// POST "/user/reset": "pi", "psa", "psb". Accepted once, within ten minutes of a
// successful recovery of player "pi": 900, after which the new password works and a
// login block from wrong passwords is lifted. 901 when a field is missing or empty,
// the password is too long, or the player holds no open reset window; 902 when the two
// passwords differ (the window stays open for another try).
class PasswordResetEndpoint {
public:
    PasswordResetEndpoint(AccountStore& accounts, ResetGrants& grants, FailureLimiter& failures,
                          const PasswordHasher& hasher, const ServiceClock& clock)
        : _accounts(accounts), _grants(grants), _failures(failures), _hasher(hasher), _clock(clock) {}

    [[nodiscard]] Reply Handle(const FormFields& form);

private:
    AccountStore& _accounts;
    ResetGrants& _grants;
    FailureLimiter& _failures;
    const PasswordHasher& _hasher;
    const ServiceClock& _clock;
};

}  // namespace Service
