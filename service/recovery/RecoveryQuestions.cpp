/*
 * Picks the catalogue questions that recovery lists and finds the one that a registration position
 * means. Both functions share one status test, keep catalogue order and hold no state.
 */
#include "service/recovery/RecoveryQuestions.h"

namespace Service {

namespace {

using Kelvo::Framework::Web::QuestionData;

bool IsOffered(const QuestionData& question) { return Kelvo::Framework::Web::IsActiveStatus(question.status); }

}  // namespace

std::vector<QuestionData> RecoveryQuestions::Offered(const std::vector<QuestionData>& catalogue,
                                                     const std::string& ownQuestionId) {
    std::size_t others = 0;
    for (const QuestionData& question : catalogue) {
        if (question.id != ownQuestionId && IsOffered(question)) ++others;
    }
    // One place is held back for the player's own question: with six others offered, min(6, 3)
    // keeps the first three, wherever the own one stands.
    std::size_t othersToKeep = std::min(others, MAX_QUESTIONS - 1);
    std::vector<QuestionData> offered;
    for (const QuestionData& question : catalogue) {
        const bool own = question.id == ownQuestionId;
        if (!own && (!IsOffered(question) || othersToKeep == 0)) continue;
        if (!own) --othersToKeep;
        offered.push_back({question.id, question.question, "1"});
    }
    return offered;
}

std::optional<QuestionData> RecoveryQuestions::AtRegistration(const std::vector<QuestionData>& catalogue,
                                                              int position) {
    int seen = 0;
    for (const QuestionData& question : catalogue) {
        // The count rises only past the status test, so an entry not offered takes no position; 0
        // or a position past the last gives nullopt.
        if (IsOffered(question) && ++seen == position) return question;
    }
    return std::nullopt;
}

}  // namespace Service
