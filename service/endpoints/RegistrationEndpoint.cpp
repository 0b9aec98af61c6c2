#include "service/endpoints/RegistrationEndpoint.h"

#include "records/PlayerRecords.h"
#include "records/ResultCodes.h"
#include "service/endpoints/AccountRules.h"
#include "service/endpoints/Envelope.h"
#include "service/recovery/RecoveryQuestions.h"
#include "service/text/TextRules.h"

#include <array>

namespace Service {

using Kelvo::Framework::Web::EUserRegistrationResult;
using Kelvo::Framework::Web::UserRegistrationData;

namespace {

Reply Refuse(EUserRegistrationResult code) { return Reply::Json(Outcome<UserRegistrationData>(code)); }

}  // namespace

Reply RegistrationEndpoint::Handle(const FormFields& form, const std::string& clientAddress) {
    constexpr std::array<const char*, 7> REQUIRED_FIELDS = {"us", "psa", "psb", "qs", "aw", "ed", "pp"};
    for (const char* name : REQUIRED_FIELDS) {
        const std::string* value = form.Find(name);
        if (!value || value->empty()) return Refuse(EUserRegistrationResult::NotEnoughData);
    }
    const std::string& username = *form.Find("us");
    const std::string& password = *form.Find("psa");
    const std::string& answer = *form.Find("aw");
    const std::string& ageText = *form.Find("ed");

    const auto age = TextRules::Decimal(ageText);
    const auto position = TextRules::Decimal(*form.Find("qs"));
    const auto question = position ? RecoveryQuestions::AtRegistration(_catalog.Questions(), *position) : std::nullopt;
    if (!TextRules::IsPlainText(username, AccountRules::MAX_NAME_BYTES) ||
        password.size() > AccountRules::MAX_PASSWORD_BYTES ||
        !TextRules::IsPlainText(answer, AccountRules::MAX_ANSWER_BYTES) || ageText.size() > 2 || !age ||
        *age < AccountRules::MIN_AGE || *age > AccountRules::MAX_AGE || !question || *form.Find("pp") != "True") {
        return Refuse(EUserRegistrationResult::CapturingError);
    }
    if (password != *form.Find("psb")) return Refuse(EUserRegistrationResult::NoMatchingPasswords);
    // Every registration draws on the address's budget, taken or not: each one shows a
    // set of recovery choices, and a taken name tells that the name exists.
    if (!_limiter.Reserve(AttemptKind::Registration, std::nullopt, clientAddress).allowed) {
        return Refuse(EUserRegistrationResult::CapturingError);
    }
    if (_accounts.NameTaken(username)) return Refuse(EUserRegistrationResult::UserAlreadyExists);

    const auto account = _factory.CreateWithQuestion(username, password, std::to_string(*age), question->id, answer);
    if (!account) return Refuse(EUserRegistrationResult::UserAlreadyExists);
    auto reply = Outcome<UserRegistrationData>(EUserRegistrationResult::Ok);
    reply.player_data = account->ToPlayerData();
    return Reply::Json(reply);
}

}  // namespace Service
