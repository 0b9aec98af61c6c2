#include "service/endpoints/RegistrationEndpoint.h"

#include "records/PlayerRecords.h"
#include "records/ResultCodes.h"
#include "service/endpoints/AccountRules.h"
#include "service/endpoints/Envelope.h"
#include "service/recovery/RecoveryQuestions.h"
#include "service/text/TextRules.h"

#include <algorithm>

namespace Service {

namespace Endpoints = Kelvo::Framework::Web::Endpoints;
using Kelvo::Framework::Web::EUserRegistrationResult;
using Kelvo::Framework::Web::UserRegistrationData;

namespace {

Reply Refuse(EUserRegistrationResult code) { return Reply::Json(Outcome<UserRegistrationData>(code)); }

}  // namespace

Reply RegistrationEndpoint::Handle(const FormFields& form, const std::string& clientAddress) {
    const auto fields = form.Values(Endpoints::USER_REGISTER);
    if (std::any_of(fields.begin(), fields.end(), [](const std::string* value) { return !value || value->empty(); })) {
        return Refuse(EUserRegistrationResult::NotEnoughData);
    }
    const auto& [username, password, confirmation, questionText, answer, ageText, policy] = fields;

    const auto age = TextRules::Decimal(*ageText);
    const auto position = TextRules::Decimal(*questionText);
    const auto question = position ? RecoveryQuestions::AtRegistration(_catalog.Questions(), *position) : std::nullopt;
    if (!TextRules::IsPlainText(*username, AccountRules::MAX_NAME_BYTES) ||
        password->size() > AccountRules::MAX_PASSWORD_BYTES ||
        !TextRules::IsPlainText(*answer, AccountRules::MAX_ANSWER_BYTES) || ageText->size() > 2 || !age ||
        *age < AccountRules::MIN_AGE || *age > AccountRules::MAX_AGE || !question || *policy != "True") {
        return Refuse(EUserRegistrationResult::CapturingError);
    }
    if (*password != *confirmation) return Refuse(EUserRegistrationResult::NoMatchingPasswords);
    // Every registration draws on the address's budget, taken or not: each one shows a
    // set of recovery choices, and a taken name tells that the name exists.
    if (!_limiter.Reserve(AttemptKind::Registration, std::nullopt, clientAddress).allowed) {
        return Refuse(EUserRegistrationResult::CapturingError);
    }
    if (_accounts.NameTaken(*username)) return Refuse(EUserRegistrationResult::UserAlreadyExists);

    const auto account = _factory.CreateWithQuestion(*username, *password, std::to_string(*age), question->id, *answer);
    if (!account) return Refuse(EUserRegistrationResult::UserAlreadyExists);
    _limiter.SignedIn(*username, clientAddress);
    auto reply = Outcome<UserRegistrationData>(EUserRegistrationResult::Ok);
    reply.player_data = account->ToPlayerData();
    return Reply::Json(reply);
}

}  // namespace Service
