#pragma once

#include "records/CatalogRecords.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Service {

// The questions that method 1 of the recovery offers: the catalogue's offered questions
// (a status that reads as 1, as the app reads it), in catalogue order, always with the
// player's own (also when the catalogue no longer offers it at registration), at most
// MAX_QUESTIONS since the reply has four answer lists. All are sent with status "1": the
// app lists only those, and the n-th listed question takes the n-th answer list.
class RecoveryQuestions {
public:
    static constexpr std::size_t MAX_QUESTIONS = 4;

    [[nodiscard]] static std::vector<Kelvo::Framework::Web::QuestionData> Offered(
        const std::vector<Kelvo::Framework::Web::QuestionData>& catalogue, const std::string& ownQuestionId);

    // The catalogue question that registration's "qs" names: the app's option, a
    // position among the offered questions, from 1.
    [[nodiscard]] static std::optional<Kelvo::Framework::Web::QuestionData> AtRegistration(
        const std::vector<Kelvo::Framework::Web::QuestionData>& catalogue, int position);
};

}  // namespace Service
