/*
 * Checks the list of choices offered for a recovery question: the real answer, if there is one,
 * mixed with decoys from a pool of names. The answer must appear once and must not stand out,
 * neither by a second spelling of it nor by its letter case. The tests look at the answers as a
 * set or by counting, so they do not depend on the order of the choices.
 */
#include "service/recovery/RecoveryListBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using Service::RecoveryListBuilder;

// These names are already in the form the builder writes, so decoys can be looked up here
// unchanged.
const std::vector<std::string> POOL = {"Ana", "María", "Lucía", "Carmen", "Sofía", "Laura", "Elena", "Ñeca"};

std::vector<std::string> Answers(const Service::RecoveryList& list) {
    std::vector<std::string> answers;
    for (const auto& choice : list.choices) answers.push_back(choice.answer);
    return answers;
}

TEST(RecoveryListBuilderTest, HoldsTheAnswerOnceAmongDecoysWithDistinctIds) {
    const auto list = RecoveryListBuilder::Build("3", POOL, std::string("Bigotes"));
    EXPECT_EQ(list.key, "3");
    ASSERT_EQ(list.choices.size(), RecoveryListBuilder::CHOICES);
    const auto answers = Answers(list);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "Bigotes"), 1);
    std::set<std::string> ids;
    for (const auto& choice : list.choices) {
        // Ids have one fixed length whether they belong to the answer or a decoy, and the set
        // below shows that none repeats.
        EXPECT_EQ(choice.id.size(), 16u);
        ids.insert(choice.id);
    }
    EXPECT_EQ(ids.size(), list.choices.size());
}

TEST(RecoveryListBuilderTest, NoDecoyEqualsTheAnswerInAnyLetterCase) {
    // With the answer in the pool, the pool has exactly as many other names as decoys
    // are needed, so a decoy equal to it would have to show up if it could.
    const std::vector<std::string> pool = {"ANA", "Luis", "Pedro", "Juan", "Marta"};
    // Repeated so that a choice of decoys that differs between builds gets several chances to go
    // wrong.
    for (int round = 0; round < 20; ++round) {
        const auto answers = Answers(RecoveryListBuilder::Build("1", pool, std::string("ana")));
        // Both "ana" and the pool's "ANA" would be written "Ana", so a decoy equal to the answer
        // would raise the count to 2.
        EXPECT_EQ(std::count(answers.begin(), answers.end(), "Ana"), 1);
        EXPECT_EQ(answers.size(), 5u);
    }
}

TEST(RecoveryListBuilderTest, EveryChoiceIsWrittenAlikeWhateverCaseItCameIn) {
    for (const char* typed : {"señor bigotes", "SEÑOR BIGOTES", "sEñOr BiGoTeS"}) {
        const auto answers =
            Answers(RecoveryListBuilder::Build("1", {"ÑECA", "lucía", "Jean-pierre", "Los Pinos"}, std::string(typed)));
        // Each word starts with a capital and goes on in small letters, also after a hyphen and
        // beyond ASCII: "SEÑOR" becomes "Señor" and "Jean-pierre" becomes "Jean-Pierre". Four pool
        // names and the answer fill the list, so the full set is known.
        EXPECT_EQ(std::set<std::string>(answers.begin(), answers.end()),
                  (std::set<std::string>{"Señor Bigotes", "Ñeca", "Lucía", "Jean-Pierre", "Los Pinos"}))
            << typed;
    }
}

TEST(RecoveryListBuilderTest, WithoutAnAnswerAllChoicesAreDecoys) {
    const auto answers = Answers(RecoveryListBuilder::Build("4", POOL, std::nullopt));
    ASSERT_EQ(answers.size(), RecoveryListBuilder::CHOICES);
    for (const auto& answer : answers) EXPECT_NE(std::find(POOL.begin(), POOL.end(), answer), POOL.end());
}

TEST(RecoveryListBuilderTest, ASmallPoolGivesAShorterListStillHoldingTheAnswer) {
    const auto answers = Answers(RecoveryListBuilder::Build("4", {"Uno"}, std::string("Dos")));
    // One decoy and the answer: the list is not padded when the pool runs short.
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_NE(std::find(answers.begin(), answers.end(), "Dos"), answers.end());
}

}  // namespace
