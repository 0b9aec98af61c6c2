/*
 * Checks the engine's random source: one seed gives one run of draws, and a range leaves out its
 * upper bound.
 */
#include "platform/random/Random.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <set>
#include <vector>

using namespace Platform;

class RandomTest : public Testing::EngineFixture {
protected:
    std::vector<int> Draws(int count, int min, int max) {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) values.push_back(Random::Of(engine).Range(min, max));
        return values;
    }
};

TEST_F(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random::Of(engine).Seed(7);
    const auto first = Draws(50, 0, 1000);
    Random::Of(engine).Seed(7);
    EXPECT_EQ(Draws(50, 0, 1000), first);
    Random::Of(engine).Seed(8);
    EXPECT_NE(Draws(50, 0, 1000), first);
}

TEST_F(RandomTest, DrawsStayInTheHalfOpenRangeAndReachBothEnds) {
    // With 400 draws over three values a missing one is practically impossible, and the fixed seed
    // makes the outcome the same on each run.
    Random::Of(engine).Seed(1);
    const auto values = Draws(400, 3, 6);
    EXPECT_EQ(std::set<int>(values.begin(), values.end()), (std::set<int>{3, 4, 5}));
    // An empty or reversed range has one answer.
    EXPECT_EQ(Random::Of(engine).Range(4, 4), 4);
    EXPECT_EQ(Random::Of(engine).Range(9, 2), 9);
}
