/*
 * Starts a recovery by showing the player the choices to answer from. After the limiter and the
 * name lookup, the account's method decides the path: method 2 reads three stored fact lists, any
 * other value takes the question path, which offers catalogue questions with an answer list each.
 * The answers given to these lists are checked by RecoveryEndEndpoint, so the order of the
 * questions sent here is part of the exchange between the two.
 */
#include "service/endpoints/RecoveryBeginEndpoint.h"

#include "records/RecoveryRecords.h"
#include "records/ResultCodes.h"
#include "service/endpoints/Envelope.h"
#include "service/recovery/AccountFactory.h"
#include "service/recovery/RecoveryListBuilder.h"
#include "service/recovery/RecoveryQuestions.h"
#include "service/text/TextCase.h"

#include <algorithm>

namespace Service {

namespace Endpoints = Kelvo::Framework::Web::Endpoints;
using Kelvo::Framework::Web::AnswerData;
using Kelvo::Framework::Web::ERecoverProcessResult;
using Kelvo::Framework::Web::RecoverProcessBeginData;

namespace {

std::vector<AnswerData> ToAnswers(const std::vector<RecoveryChoice>& choices) {
    std::vector<AnswerData> answers;
    // Lists stored before every choice was written alike are shown alike too.
    for (const RecoveryChoice& choice : choices) answers.push_back({choice.id, TextCase::Title(choice.answer), "1"});
    return answers;
}

Reply Refuse(ERecoverProcessResult code) { return Reply::Json(Outcome<RecoverProcessBeginData>(code)); }

}  // namespace

Reply RecoveryBeginEndpoint::Handle(const FormFields& form, const std::string& clientAddress) {
    const auto [username] = form.Values(Endpoints::RECOVER_BEGIN);
    if (!username) return Refuse(ERecoverProcessResult::MissingUser);
    if (username->empty()) return Refuse(ERecoverProcessResult::NotEnoughData);
    // Counted before the name is looked up, known or not, so that the answers cannot be
    // used to list the names that exist.
    if (!_limiter.Reserve(AttemptKind::RecoveryBegin, *username, clientAddress).allowed) {
        return Refuse(ERecoverProcessResult::TooManyAttempts);
    }
    const auto account = _accounts.FindByName(*username);
    if (!account) return Refuse(ERecoverProcessResult::NonExistingUser);

    auto reply = Outcome<RecoverProcessBeginData>(ERecoverProcessResult::Ok);
    reply.tq = account->recoveryMethod;
    if (account->recoveryMethod == 2) {
        // Pointers to the reply's own fields let the loop fill a1 to a3 by index; they hold only
        // while `reply` stays in place.
        std::array<std::optional<std::vector<AnswerData>>*, 3> lists = {&reply.a1, &reply.a2, &reply.a3};
        for (std::size_t k = 0; k < lists.size(); ++k) {
            const auto choices = _choices.List(account->id, AccountFactory::FACT_LISTS[k]);
            // One empty list refuses the whole request. Refuse builds a new record, so lists
            // already filled in are not sent.
            if (choices.empty()) return Refuse(ERecoverProcessResult::MissingData);
            *lists[k] = ToAnswers(choices);
        }
        return Reply::Json(reply);
    }

    const auto catalogue = _catalog.Questions();
    // An account with no question, or whose question has left the catalogue, cannot be recovered
    // this way. The check also guards the dereference of `questionId` below.
    const bool known = account->questionId && std::any_of(catalogue.begin(), catalogue.end(),
                                                          [&](const auto& q) { return q.id == *account->questionId; });
    if (!known) return Refuse(ERecoverProcessResult::MissingData);
    // RecoveryEndEndpoint calls Offered again and reads the player's choice as a position in its
    // result, so for the same catalogue and question both calls must give the same order.
    const auto offered = RecoveryQuestions::Offered(catalogue, *account->questionId);
    // One slot for each question Offered may return; more than MAX_QUESTIONS would run past the
    // array.
    std::array<std::optional<std::vector<AnswerData>>*, RecoveryQuestions::MAX_QUESTIONS> lists = {
        &reply.n1, &reply.n2, &reply.n3, &reply.n4};
    // List k belongs to question k: with three questions offered, n1 to n3 are filled and n4 stays
    // unset.
    for (std::size_t k = 0; k < offered.size(); ++k) {
        // A question that came into the catalogue after the account gets its list now.
        const auto fresh = RecoveryListBuilder::Build(
            offered[k].id,
            _catalog.DecoySample(AccountFactory::QuestionPool(offered[k].id), RecoveryListBuilder::CHOICES),
            std::nullopt);
        *lists[k] = ToAnswers(_choices.ListOrAdd(account->id, fresh));
    }
    reply.qs = offered;
    return Reply::Json(reply);
}

}  // namespace Service
