/*
 * Builds a new account for one of two recovery methods and stores it together with its choice
 * lists. Both ways in hash the password, have RecoveryListBuilder mix answers with decoys from
 * DecoySource, and hash what will later prove the player. They end in Store, which seals the
 * answer hash and the lists before the account store sees them.
 */
#include "service/recovery/AccountFactory.h"

#include "service/recovery/RecoveryListBuilder.h"
#include "service/store/RecoveryChoiceStore.h"
#include "service/text/TextCase.h"

namespace Service {

std::vector<std::string> AccountFactory::Decoys(const std::string& pool, const std::string& ownPool,
                                                const std::string& answer) {
    // Twice what a list needs: a draw may meet the answer.
    return _decoys.Candidates(pool, ownPool, answer, 2 * RecoveryListBuilder::CHOICES);
}

// Expects `answerHash` still unsealed. The account is taken by value, so the one returned carries
// the sealed hash and its new id. No id from Create means nothing was made, and the caller gets
// none.
std::optional<Account> AccountFactory::Store(Account account, const std::vector<RecoveryList>& lists) {
    account.answerHash = _seal.Seal(RecoverySeal::ANSWER_HASH, account.answerHash);
    std::vector<RecoveryList> sealed;
    for (const RecoveryList& list : lists) sealed.push_back(RecoveryChoiceStore::Sealed(_seal, list));
    const auto id = _accounts.Create(account, sealed, _clock.NowSeconds());
    if (!id) return std::nullopt;
    account.id = *id;
    return account;
}

std::optional<Account> AccountFactory::CreateWithQuestion(const std::string& username, const std::string& password,
                                                          const std::string& edad, const std::string& questionId,
                                                          const std::string& answer) {
    Account account;
    account.username = username;
    account.passwordHash = _hasher.Hash(password);
    account.edad = edad;
    account.recoveryMethod = 1;
    account.questionId = questionId;
    // Folded before hashing, so "Rex" and "REX" give the hasher the same input; `answerFolded`
    // records that this was done.
    account.answerHash = _hasher.Hash(TextCase::ToLower(answer));
    account.answerFolded = true;

    std::vector<RecoveryList> lists;
    for (const auto& question : _catalog.Questions()) {
        // `questionId` must be one of the catalogue's: otherwise no list would hold the answer.
        const bool own = question.id == questionId;
        // Every list of the account alike, so none shows which question is its own.
        lists.push_back(RecoveryListBuilder::Build(question.id,
                                                   Decoys(QuestionPool(question.id), QuestionPool(questionId), answer),
                                                   own ? std::optional(answer) : std::nullopt));
    }
    return Store(std::move(account), lists);
}

std::optional<Account> AccountFactory::CreateWithFacts(const std::string& username, const std::string& password,
                                                       const std::string& edad,
                                                       const std::array<std::string, 3>& facts) {
    std::vector<RecoveryList> lists;
    std::array<std::string, 3> rightIds;
    for (std::size_t k = 0; k < facts.size(); ++k) {
        lists.push_back(
            RecoveryListBuilder::Build(FACT_LISTS[k], Decoys(FACT_LISTS[k], FACT_LISTS[k], facts[k]), facts[k]));
        // Build puts the answer at a random place, so its id is found by text afterwards. The
        // comparison needs TextCase::Title, because that is how Build writes choices.
        for (const RecoveryChoice& choice : lists.back().choices) {
            if (choice.answer == TextCase::Title(facts[k])) rightIds[k] = choice.id;
        }
    }
    Account account;
    account.username = username;
    account.passwordHash = _hasher.Hash(password);
    account.edad = edad;
    account.recoveryMethod = 2;
    // The ids must go in the order of FACT_LISTS, since swapping two changes the hashed text.
    account.answerHash = _hasher.Hash(FactProof(rightIds[0], rightIds[1], rightIds[2]));
    return Store(std::move(account), lists);
}

}  // namespace Service
