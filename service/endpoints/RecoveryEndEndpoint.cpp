/*
 * Finishes a recovery by checking the player's proof: for method 1 the position of a question and
 * its answer, for method 2 three choice ids. Handle sorts out missing and empty fields, reserves
 * an attempt, finds the account and hands the proof to the check for its method; both end in
 * Verifies, which compares it with the account's sealed hash. Success settles the attempt and
 * opens the grant that PasswordResetEndpoint later asks for.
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

#include <algorithm>
#include <span>

namespace Service {

namespace Endpoints = Kelvo::Framework::Web::Endpoints;
using Kelvo::Framework::Web::ERecoverProcessResult;
using Kelvo::Framework::Web::RecoverProcessEndData;

namespace {

// Choice ids are 16 characters; a longer one is wrong anyway and is not hashed whole.
constexpr std::size_t MAX_CHOICE_ID_BYTES = 64;

Reply RefuseEnd(ERecoverProcessResult code) { return Reply::Json(Outcome<RecoverProcessEndData>(code)); }

// A real 16-character id passes unchanged, while a 1000-byte value is cut to 64 and is still too
// long to match one.
std::string ChoiceId(const std::string& value) { return value.substr(0, MAX_CHOICE_ID_BYTES); }

}  // namespace

// The stored hash is sealed, so it must be opened before the hasher can compare it. When that
// fails, the proof is still given to the hasher and the result is false.
bool RecoveryEndEndpoint::Verifies(const Account& account, std::string_view proof) const {
    const auto hash = _seal.Open(RecoverySeal::ANSWER_HASH, account.answerHash);
    if (!hash) {
        _hasher.VerifyNothing(proof);
        return false;
    }
    return _hasher.Verify(*hash, proof);
}

bool RecoveryEndEndpoint::ProvesMethod1(const Account& account, const std::string& position,
                                        const std::string& answer) {
    const auto offered = RecoveryQuestions::Offered(_catalog.Questions(), account.questionId.value_or(""));
    const auto chosen = TextRules::Decimal(position);
    // Positions count from 1, so "2" means `offered[1]`. The range is tested before the subscript:
    // with four questions, "0" and "5" are simply wrong. An account without a question matches no
    // position.
    const bool rightQuestion = chosen && *chosen >= 1 && static_cast<std::size_t>(*chosen) <= offered.size() &&
                               offered[static_cast<std::size_t>(*chosen - 1)].id == account.questionId;
    // Cut at one byte over the limit, so that an overlong answer stays overlong: 150 bytes become
    // 101, not a 100-byte text that might match.
    const std::string typed = TextCase::ToLower(std::string_view(answer).substr(0, AccountRules::MAX_ANSWER_BYTES + 1));
    std::string proof = typed;
    if (!account.answerFolded && account.questionId) {
        // Accounts made before answers were folded hold the hash of the answer as typed,
        // which their list keeps among the decoys.
        for (const RecoveryChoice& choice : _choices.List(account.id, *account.questionId)) {
            // Case is ignored to find the entry, but its stored spelling is what gets checked:
            // "RED" typed against a listed "Red" makes "Red" the proof. A decoy can match here
            // too; the hash decides.
            if (TextCase::ToLower(choice.answer) == typed) proof = choice.answer;
        }
    }
    // The answer is checked even after a wrong question, so both take the same time.
    const bool rightAnswer = Verifies(account, proof);
    return rightQuestion && rightAnswer;
}

// Checks run from the form's shape to the account's secrets, and each stage has a result code of
// its own. Nothing reaches the limiter until all the fields the chosen method needs are present
// and not empty.
Reply RecoveryEndEndpoint::Handle(const FormFields& form, const std::string& clientAddress) {
    const auto method1 = form.Values(Endpoints::RECOVER_END_METHOD_1);
    const auto method2 = form.Values(Endpoints::RECOVER_END_METHOD_2);
    // Both forms begin with the name and the method, which tells whose fields follow.
    const std::string* username = method1[0];
    const std::string* method = method1[1];
    if (!username) return RefuseEnd(ERecoverProcessResult::MissingUser);
    if (!method || (*method != "1" && *method != "2")) return RefuseEnd(ERecoverProcessResult::NoTypeQuestion);
    // Skipping the two shared fields leaves two values for method 1 and three for method 2, so the
    // checks below work for either.
    const auto proof = *method == "1" ? std::span(method1).subspan(2) : std::span(method2).subspan(2);
    // Absent fields must be ruled out first, since the test for empty ones dereferences every
    // pointer.
    if (std::any_of(proof.begin(), proof.end(), [](const std::string* value) { return !value; })) {
        return RefuseEnd(ERecoverProcessResult::MissingParameters);
    }
    if (username->empty() ||
        std::any_of(proof.begin(), proof.end(), [](const std::string* value) { return value->empty(); })) {
        return RefuseEnd(ERecoverProcessResult::NotEnoughData);
    }

    const auto attempt = _limiter.Reserve(AttemptKind::Recovery, *username, clientAddress);
    if (!attempt.allowed) return RefuseEnd(ERecoverProcessResult::TooManyAttempts);
    const auto account = _accounts.FindByName(*username);
    if (!account) {
        // An unknown name costs a hasher call as well, on the last proof field cut to the answer
        // limit.
        _hasher.VerifyNothing(std::string_view(*proof.back()).substr(0, AccountRules::MAX_ANSWER_BYTES));
        return RefuseEnd(ERecoverProcessResult::NonExistingUser);
    }
    // The form must use the method the account was set up with; a method 1 proof is not tried on a
    // method 2 account.
    if (std::to_string(account->recoveryMethod) != *method) return RefuseEnd(ERecoverProcessResult::NoTypeQuestion);

    // The three ids are joined into one proof by FactProof, so they are right or wrong together
    // and the reply does not tell which one failed.
    const bool proven = *method == "1"
                            ? ProvesMethod1(*account, *proof[0], *proof[1])
                            : Verifies(*account, AccountFactory::FactProof(ChoiceId(*proof[0]), ChoiceId(*proof[1]),
                                                                           ChoiceId(*proof[2])));
    if (!proven) return RefuseEnd(ERecoverProcessResult::WrongAnswer);
    _limiter.Succeeded(AttemptKind::Recovery, attempt);
    // The grant is tied to the player id and to this client's Source value; a reset from an
    // address with another Source will not find it.
    _grants.Grant(account->id, _limiter.Source(clientAddress));
    auto reply = Outcome<RecoverProcessEndData>(ERecoverProcessResult::Ok);
    reply.player_data = account->ToPlayerData();
    return Reply::Json(reply);
}

}  // namespace Service
