#pragma once

#include "service/ServiceClock.h"
#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/security/PasswordHasher.h"
#include "service/store/AccountStore.h"
#include "service/store/AttemptLimiter.h"
#include "service/store/ResetGrants.h"

namespace Service {

// `Endpoints::USER_RESET`: accepted once, within ten minutes of a successful recovery of
// player "pi" from the same client address: 900, after which the new password works and
// a login block from wrong passwords is lifted. 901 when a field is missing or empty,
// the password is too long, or the player holds no open reset window for this address
// (such a failure draws on the address's budget, and an address that used it up gets 901
// too); 902 when the two passwords differ (the window stays open for another try).
class PasswordResetEndpoint {
public:
    PasswordResetEndpoint(AccountStore& accounts, ResetGrants& grants, AttemptLimiter& limiter,
                          const PasswordHasher& hasher, const ServiceClock& clock)
        : _accounts(accounts), _grants(grants), _limiter(limiter), _hasher(hasher), _clock(clock) {}

    [[nodiscard]] Reply Handle(const FormFields& form, const std::string& clientAddress);

private:
    AccountStore& _accounts;
    ResetGrants& _grants;
    AttemptLimiter& _limiter;
    const PasswordHasher& _hasher;
    const ServiceClock& _clock;
};

}  // namespace Service
