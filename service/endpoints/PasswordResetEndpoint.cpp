#include "service/endpoints/PasswordResetEndpoint.h"

#include "records/RecoveryRecords.h"
#include "records/ResultCodes.h"
#include "service/endpoints/AccountRules.h"
#include "service/endpoints/Envelope.h"
#include "service/text/TextRules.h"

namespace Service {

using Kelvo::Framework::Web::EResetPasswordResult;
using Kelvo::Framework::Web::PasswordResetData;

namespace {

Reply Answer(EResetPasswordResult code) { return Reply::Json(Outcome<PasswordResetData>(code)); }

}  // namespace

Reply PasswordResetEndpoint::Handle(const FormFields& form) {
    const std::string* playerId = form.Find("pi");
    const std::string* password = form.Find("psa");
    const std::string* confirmation = form.Find("psb");
    if (!playerId || !password || !confirmation || playerId->empty() || password->empty() || confirmation->empty() ||
        password->size() > AccountRules::MAX_PASSWORD_BYTES) {
        return Answer(EResetPasswordResult::MissingParameters);
    }
    const auto id = TextRules::Decimal(*playerId);
    if (!id || !_grants.IsValid(*id)) return Answer(EResetPasswordResult::MissingParameters);
    if (*password != *confirmation) return Answer(EResetPasswordResult::NoMatchingPasswords);

    if (!_accounts.ResetPassword(*id, _hasher.Hash(*password), _clock.NowSeconds())) {
        return Answer(EResetPasswordResult::MissingParameters);
    }
    if (const auto account = _accounts.FindById(*id)) {
        _failures.Clear(FailureKind::Login, AccountStore::NameKey(account->username));
    }
    return Answer(EResetPasswordResult::Ok);
}

}  // namespace Service
