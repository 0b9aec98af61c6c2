/*
 * Sets a new password for a player who has just proved their identity through RecoveryEndEndpoint.
 * The attempt is reserved first, then the grant is checked, and only after that are the two
 * passwords compared, so a mismatch is reported only to a holder of a valid grant. Hashing comes
 * last, once all other checks have passed.
 */
#include "service/endpoints/PasswordResetEndpoint.h"

#include "records/RecoveryRecords.h"
#include "records/ResultCodes.h"
#include "service/endpoints/AccountRules.h"
#include "service/endpoints/Envelope.h"
#include "service/text/TextRules.h"

namespace Service {

namespace Endpoints = Kelvo::Framework::Web::Endpoints;
using Kelvo::Framework::Web::EResetPasswordResult;
using Kelvo::Framework::Web::PasswordResetData;

namespace {

Reply Answer(EResetPasswordResult code) { return Reply::Json(Outcome<PasswordResetData>(code)); }

}  // namespace

Reply PasswordResetEndpoint::Handle(const FormFields& form, const std::string& clientAddress) {
    const auto [playerId, password, confirmation] = form.Values(Endpoints::USER_RESET);
    if (!playerId || !password || !confirmation || playerId->empty() || password->empty() || confirmation->empty() ||
        password->size() > AccountRules::MAX_PASSWORD_BYTES) {
        return Answer(EResetPasswordResult::MissingParameters);
    }
    // The form carries a player id and no name, so the attempt is reserved for the address alone.
    const auto attempt = _limiter.Reserve(AttemptKind::Reset, std::nullopt, clientAddress);
    if (!attempt.allowed) return Answer(EResetPasswordResult::MissingParameters);
    // RecoveryEndEndpoint stores the grant under the same Source value; a different form of the
    // address here would not find it.
    const std::string source = _limiter.Source(clientAddress);
    const auto id = TextRules::PlayerId(*playerId);
    if (!id || !_grants.IsValid(*id, source)) return Answer(EResetPasswordResult::MissingParameters);
    // A typo in the confirmation is the player's own, not a guess.
    _limiter.Succeeded(AttemptKind::Reset, attempt);
    if (*password != *confirmation) return Answer(EResetPasswordResult::NoMatchingPasswords);

    // The result matters although IsValid passed above: these are separate calls, and the grant
    // may have been used or have run out in between.
    if (!_accounts.ResetPassword(*id, source, _hasher.Hash(*password), _clock.NowSeconds())) {
        return Answer(EResetPasswordResult::MissingParameters);
    }
    // Logins are limited by name, so the account is read back to turn the id into one.
    if (const auto account = _accounts.FindById(*id)) _limiter.ClearLogins(account->username);
    return Answer(EResetPasswordResult::Ok);
}

}  // namespace Service
