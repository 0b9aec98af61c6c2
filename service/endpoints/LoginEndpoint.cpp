#include "service/endpoints/LoginEndpoint.h"

#include "records/PlayerRecords.h"
#include "records/ResultCodes.h"
#include "service/endpoints/AccountRules.h"
#include "service/endpoints/Envelope.h"

namespace Service {

using Kelvo::Framework::Web::EUserSessionResult;
using Kelvo::Framework::Web::UserLoginData;

Reply LoginEndpoint::Handle(const FormFields& form) {
    const std::string* username = form.Find("us");
    const std::string* password = form.Find("ps");
    if (!username || !password) return Reply::Json(Outcome<UserLoginData>(EUserSessionResult::IncompleteURL));
    if (username->empty() || password->empty() || username->size() > AccountRules::MAX_NAME_BYTES) {
        return Reply::Json(Outcome<UserLoginData>(EUserSessionResult::NotEnoughData));
    }
    const std::string key = AccountStore::NameKey(*username);
    if (_failures.IsBlocked(FailureKind::Login, key)) {
        return Reply::Json(Outcome<UserLoginData>(EUserSessionResult::BlockedUser));
    }

    const auto account = _accounts.FindByName(*username);
    bool verified = false;
    if (account && password->size() <= AccountRules::MAX_PASSWORD_BYTES) {
        verified = _hasher.Verify(account->passwordHash, *password);
    } else {
        _hasher.VerifyNothing(std::string_view(*password).substr(0, AccountRules::MAX_PASSWORD_BYTES));
    }
    if (!verified) {
        const bool blocked = _failures.RecordFailure(FailureKind::Login, key);
        return Reply::Json(
            Outcome<UserLoginData>(blocked ? EUserSessionResult::BlockedUser : EUserSessionResult::NotEnoughData));
    }
    _failures.Clear(FailureKind::Login, key);
    auto reply = Outcome<UserLoginData>(EUserSessionResult::Ok);
    reply.player_data = account->ToPlayerData();
    return Reply::Json(reply);
}

}  // namespace Service
