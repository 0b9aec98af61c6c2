/*
 * Checks which questions of a catalogue a recovery offers an account, and which question the
 * number in a registration names. The tests run on literal catalogues, without a service or a
 * database. An entry counts by its status, and Ids reduces a result to its ids, so one comparison
 * covers both choice and order.
 */
#include "service/recovery/RecoveryQuestions.h"

#include <gtest/gtest.h>

namespace {

using Kelvo::Framework::Web::QuestionData;
using Service::RecoveryQuestions;

std::vector<std::string> Ids(const std::vector<QuestionData>& questions) {
    std::vector<std::string> ids;
    for (const auto& q : questions) {
        // Question 2 of CATALOGUE has status "0" and still gets offered as the own one, so its
        // status has to leave Offered as "1".
        EXPECT_EQ(q.status, "1");
        ids.push_back(q.id);
    }
    return ids;
}

const std::vector<QuestionData> CATALOGUE = {{"1", "q1", "1"}, {"2", "q2", "0"}, {"3", "q3", "1"},
                                             {"4", "q4", "1"}, {"5", "q5", "1"}, {"6", "q6", "1"}};

TEST(RecoveryQuestionsTest, OffersTheOwnQuestionAmongAtMostFourEvenWhenNoLongerOffered) {
    EXPECT_EQ(Ids(RecoveryQuestions::Offered(CATALOGUE, "3")), (std::vector<std::string>{"1", "3", "4", "5"}));
    // Questions 1, 3, 4, 5 and 6 have status "1"; 6 would come fifth, so it takes the place of 5
    // and the list stays at four.
    EXPECT_EQ(Ids(RecoveryQuestions::Offered(CATALOGUE, "6")), (std::vector<std::string>{"1", "3", "4", "6"}));
    EXPECT_EQ(Ids(RecoveryQuestions::Offered(CATALOGUE, "2")), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(RecoveryQuestionsTest, RegistrationCountsOnlyOfferedQuestions) {
    // Positions start at 1 and skip question 2, so 2 names question 3 and 5 names question 6.
    EXPECT_EQ(RecoveryQuestions::AtRegistration(CATALOGUE, 2)->id, "3");
    EXPECT_EQ(RecoveryQuestions::AtRegistration(CATALOGUE, 5)->id, "6");
    EXPECT_FALSE(RecoveryQuestions::AtRegistration(CATALOGUE, 6));
    EXPECT_FALSE(RecoveryQuestions::AtRegistration(CATALOGUE, 0));
}

// The app offers a question whose status reads as the integer 1, so the service counts
// the same ones, or a registration's number would name another question.
TEST(RecoveryQuestionsTest, AStatusCountsAsTheAppReadsIt) {
    const std::vector<QuestionData> catalogue = {{"1", "q1", "01"}, {"2", "q2", "1 "},   {"3", "q3", ""},
                                                 {"4", "q4", "+1"}, {"5", "q5", "0001"}, {"6", "q6", "11"}};
    const auto at = [&](int position) {
        return RecoveryQuestions::AtRegistration(catalogue, position).value_or(QuestionData{}).id;
    };
    EXPECT_EQ(at(1), "1");
    EXPECT_EQ(at(2), "5");
    // Only "01" and "0001" count here, so position 3 is past the end.
    EXPECT_EQ(at(3), "");
    EXPECT_EQ(Ids(RecoveryQuestions::Offered(catalogue, "3")), (std::vector<std::string>{"1", "3", "5"}));
}

}  // namespace
