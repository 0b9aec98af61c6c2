/*
 * Signs a player in by name and password. The order matters: cheap checks on the fields come
 * first, then an attempt is reserved with the limiter, and only then are the account and the
 * password looked at. A verified password settles the reservation and records the sign-in for this
 * address, and the reply carries the player's data.
 */
#include "service/endpoints/LoginEndpoint.h"

#include "records/PlayerRecords.h"
#include "records/ResultCodes.h"
#include "service/endpoints/AccountRules.h"
#include "service/endpoints/Envelope.h"

namespace Service {

namespace Endpoints = Kelvo::Framework::Web::Endpoints;
using Kelvo::Framework::Web::EUserSessionResult;
using Kelvo::Framework::Web::UserLoginData;

namespace {

Reply Answer(EUserSessionResult code) { return Reply::Json(Outcome<UserLoginData>(code)); }

}  // namespace

Reply LoginEndpoint::Handle(const FormFields& form, const std::string& clientAddress) {
    const auto [username, password] = form.Values(Endpoints::USER_SESSION);
    if (!username || !password) return Answer(EUserSessionResult::IncompleteURL);
    if (username->empty() || password->empty() || username->size() > AccountRules::MAX_NAME_BYTES) {
        return Answer(EUserSessionResult::NotEnoughData);
    }
    // Reserved before the lookup, so unknown names go through the limiter just like known ones.
    const auto attempt = _limiter.Reserve(AttemptKind::Login, *username, clientAddress);
    if (!attempt.allowed) return Answer(EUserSessionResult::BlockedUser);

    const auto account = _accounts.FindByName(*username);
    bool verified = false;
    if (account && password->size() <= AccountRules::MAX_PASSWORD_BYTES) {
        verified = _hasher.Verify(account->passwordHash, *password);
    } else {
        // An unknown name or an overlong password still goes to the hasher, cut to the limit: of a
        // 300-byte password for a known name, 256 bytes are passed on and `verified` stays false.
        _hasher.VerifyNothing(std::string_view(*password).substr(0, AccountRules::MAX_PASSWORD_BYTES));
    }
    // `lastAllowed` came with the reservation, so the failure that uses up the last attempt can
    // report the block itself.
    if (!verified)
        return Answer(attempt.lastAllowed ? EUserSessionResult::BlockedUser : EUserSessionResult::NotEnoughData);
    _limiter.Succeeded(AttemptKind::Login, attempt);
    _limiter.SignedIn(*username, clientAddress);
    auto reply = Outcome<UserLoginData>(EUserSessionResult::Ok);
    // `account` is set here, because `verified` becomes true only in the branch that checked it.
    reply.player_data = account->ToPlayerData();
    return Reply::Json(reply);
}

}  // namespace Service
