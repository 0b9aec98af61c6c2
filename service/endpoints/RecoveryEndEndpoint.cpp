/*
 * Finishes an account's recovery by checking the submitted answer against the account's stored
 * hash. Handle settles the form's shape first, then reserves an attempt, looks up the account and
 * verifies the proof: a typed answer through ProvesMethod1, or three choice ids joined by
 * AccountFactory. Only a proven answer is reported to the limiter as a success and opens the reset
 * grant.
 */
#include "service/endpoints/RecoveryEndEndpoint.h"

#include "records/RecoveryRecords.h"
#include "records/ResultCodes.h"
#include "service/endpoints/AccountRules.h"
#include "service/endpoints/Envelope.h"
#include "service/recovery/AccountFactory.h"
#include "service/recovery/RecoveryQuestions.h"
#include "service/text/TextCase.h"
#include "service/text/TextRules.h"

#include <vector>

namespace Service {

using Kelvo::Framework::Web::ERecoverProcessResult;
using Kelvo::Framework::Web::RecoverProcessEndData;

namespace {

// Choice ids are 16 characters; a longer one is wrong anyway and is not hashed whole.
constexpr std::size_t MAX_CHOICE_ID_BYTES = 64;

Reply Refuse(ERecoverProcessResult code) { return Reply::Json(Outcome<RecoverProcessEndData>(code)); }

// The field must be present, since the result of Find is dereferenced untested; Handle's loops
// over the names see to that. An id of 70 characters is cut to 64, which is still too long to
// match.
std::string ChoiceId(const FormFields& form, const char* name) {
    return form.Find(name)->substr(0, MAX_CHOICE_ID_BYTES);
}

}  // namespace

bool RecoveryEndEndpoint::ProvesMethod1(const Account& account, const std::string& position,
                                        const std::string& answer) {
    // This repeats the call of the begin step, so a position means the same question as long as
    // the catalogue has not changed in between.
    const auto offered = RecoveryQuestions::Offered(_catalog.Questions(), account.questionId.value_or(""));
    const auto chosen = TextRules::Decimal(position);
    // The range is tested before the index is used: position 1 reads offered[0], while 0, or 5
    // among four questions, fails without touching the list.
    const bool rightQuestion = chosen && *chosen >= 1 && static_cast<std::size_t>(*chosen) <= offered.size() &&
                               offered[static_cast<std::size_t>(*chosen - 1)].id == account.questionId;
    // One byte beyond the limit is kept on purpose. An overlong answer then stays longer than
    // registration accepts, instead of being cut down to one that could match.
    const std::string typed = TextCase::ToLower(std::string_view(answer).substr(0, AccountRules::MAX_ANSWER_BYTES + 1));
    std::string proof = typed;
    if (!account.answerFolded && account.questionId) {
        // Accounts made before answers were folded hold the hash of the answer as typed,
        // which their list keeps among the decoys.
        for (const RecoveryChoice& choice : _choices.List(account.id, *account.questionId)) {
            // If nothing in the list matches, proof stays the lower-case text and is verified as
            // it is.
            if (TextCase::ToLower(choice.answer) == typed) proof = choice.answer;
        }
    }
    // The answer is checked even after a wrong question, so both take the same time.
    const bool rightAnswer = _hasher.Verify(account.answerHash, proof);
    return rightQuestion && rightAnswer;
}

Reply RecoveryEndEndpoint::Handle(const FormFields& form, const std::string& clientAddress) {
    const std::string* username = form.Find("us");
    if (!username) return Refuse(ERecoverProcessResult::MissingUser);
    const std::string* method = form.Find("tq");
    if (!method || (*method != "1" && *method != "2")) return Refuse(ERecoverProcessResult::NoTypeQuestion);
    // The last name in either list, "aw" or "a3", is also the field hashed below for an unknown
    // user.
    const std::vector<const char*> names =
        *method == "1" ? std::vector<const char*>{"qs", "aw"} : std::vector<const char*>{"a1", "a2", "a3"};
    // Presence is checked for every field before emptiness for any, so an absent "aw" gives
    // MissingParameters even when "us" is empty.
    for (const char* name : names) {
        if (!form.Find(name)) return Refuse(ERecoverProcessResult::MissingParameters);
    }
    if (username->empty()) return Refuse(ERecoverProcessResult::NotEnoughData);
    for (const char* name : names) {
        if (form.Find(name)->empty()) return Refuse(ERecoverProcessResult::NotEnoughData);
    }

    // The attempt is reserved before the lookup and the hashing, so guesses at unknown names count
    // too and a blocked caller costs no hash.
    const auto attempt = _limiter.Reserve(AttemptKind::Recovery, *username, clientAddress);
    if (!attempt.allowed) return Refuse(ERecoverProcessResult::WrongAnswer);
    const auto account = _accounts.FindByName(*username);
    if (!account) {
        _hasher.VerifyNothing(std::string_view(*form.Find(names.back())).substr(0, AccountRules::MAX_ANSWER_BYTES));
        return Refuse(ERecoverProcessResult::NonExistingUser);
    }
    // Both methods keep their proof in the same answerHash, so the submitted method must be the
    // account's own before anything is verified.
    if (std::to_string(account->recoveryMethod) != *method) return Refuse(ERecoverProcessResult::NoTypeQuestion);

    const bool proven =
        *method == "1"
            ? ProvesMethod1(*account, *form.Find("qs"), *form.Find("aw"))
            : _hasher.Verify(account->answerHash, AccountFactory::FactProof(ChoiceId(form, "a1"), ChoiceId(form, "a2"),
                                                                            ChoiceId(form, "a3")));
    if (!proven) return Refuse(ERecoverProcessResult::WrongAnswer);
    _limiter.Succeeded(AttemptKind::Recovery, attempt);
    _grants.Grant(account->id, _limiter.Source(clientAddress));
    auto reply = Outcome<RecoverProcessEndData>(ERecoverProcessResult::Ok);
    reply.player_data = account->ToPlayerData();
    return Reply::Json(reply);
}

}  // namespace Service
