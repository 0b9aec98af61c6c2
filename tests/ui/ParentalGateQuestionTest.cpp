/*
 * Draws a long chain of multiplication questions from a seeded generator, then checks how a
 * question is worded in each language. Every question in the chain is made from the one before it,
 * because the rule under test compares the new answer with the previous one. The wording test
 * changes the current language, which is shared state, before it builds each text.
 */
#include "localization/KelvoLanguage.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/ParentalGateQuestion.h"

#include <gmock/gmock.h>

#include <set>

using Kelvo::Framework::Localization::KelvoLanguage;
using Kelvo::Framework::UI::ParentalGateQuestion;

class GateQuestion : public ::testing::Test {
protected:
    Testing::TempDir data;
    Platform::Engine engine{Platform::EngineConfig{data.path(), Platform::Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
};

TEST_F(GateQuestion, EveryQuestionIsReachableAndNoneRepeatsTheAnswerBefore) {
    auto& random = Platform::Random::Of(engine);
    // A fixed seed gives the same chain on each run, so the coverage check below does not depend
    // on luck.
    random.Seed(19);
    std::set<std::pair<int, int>> seen;
    ParentalGateQuestion question;
    for (int i = 0; i < 2000; ++i) {
        const auto next = ParentalGateQuestion::After(question, random);
        // Compares products, not factors: 4 by 7 may not follow 7 by 4, since both give 28.
        ASSERT_NE(next.answer(), question.answer()) << i;
        ASSERT_GE(next.answer(), 10);  // two digits, so one key never answers it
        ASSERT_LE(next.answer(), 99);
        seen.emplace(next.first(), next.second());
        question = next;
    }
    EXPECT_EQ(seen.size(), 36u);
    // The set is ordered by first factor, so its first and last entries hold the lowest and
    // highest one drawn.
    EXPECT_EQ(seen.begin()->first, ParentalGateQuestion::LOWEST_FACTOR);
    EXPECT_EQ(seen.rbegin()->first, ParentalGateQuestion::HIGHEST_FACTOR);
}

TEST_F(GateQuestion, ItIsAskedInWordsInEveryLanguage) {
    const std::pair<const char*, const char*> asked[] = {
        {"EN", "Ask a grown-up: what is seven times four?"},
        {"ES", "Pide ayuda a un adulto: ¿cuánto es siete por cuatro?"},
        {"FR", "Demande à un adulte : combien font sept fois quatre ?"},
        {"PT_BR", "Peça ajuda a um adulto: quanto é sete vezes quatro?"},
        {"UK", "Попроси дорослого: скільки буде сім помножити на чотири?"},
    };
    for (const auto& [code, words] : asked) {
        ASSERT_TRUE(KelvoLanguage::SwitchLanguage(code)) << code;
        EXPECT_EQ(ParentalGateQuestion(7, 4).Words(), words) << code;
    }
    // Every factor has its word in every language.
    for (const auto& code : KelvoLanguage::GetLanguages()) {
        ASSERT_TRUE(KelvoLanguage::SwitchLanguage(code));
        // Using n for both factors covers both places in the sentence with one question per
        // number.
        for (int n = ParentalGateQuestion::LOWEST_FACTOR; n <= ParentalGateQuestion::HIGHEST_FACTOR; ++n)
            EXPECT_THAT(ParentalGateQuestion(n, n).Words(), ::testing::Not(::testing::HasSubstr("!"))) << code << n;
    }
    EXPECT_THAT(log.Texts(), ::testing::IsEmpty());
}
