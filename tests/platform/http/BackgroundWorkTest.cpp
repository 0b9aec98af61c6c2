/*
 * Starts work on another thread and checks that its end runs on the caller's thread, in order, and
 * only when the caller asks for it. Promises hold work back where a test needs it still running,
 * so those tests do not depend on timing.
 */
#include "platform/http/BackgroundWork.h"

#include <gmock/gmock.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

using Platform::Http::BackgroundWork;
using ::testing::ElementsAre;

namespace {

// Hands the ended work back until none is left; false if some never ends.
bool RunUntilIdle(BackgroundWork& background) {
    // The bound on rounds makes work that hangs fail the test instead of blocking it.
    for (int round = 0; round < 600 && background.busy(); ++round) {
        background.WaitForEnding(std::chrono::milliseconds(100));
        background.RunFinished();
    }
    return !background.busy();
}

TEST(BackgroundWork, WorkRunsOnItsThreadAndEachEndOnTheCallersInOrder) {
    BackgroundWork background;
    const auto caller = std::this_thread::get_id();
    // Sized beforehand, so each work writes an element of its own and the vector never moves under
    // another thread.
    std::vector<std::thread::id> ranOn(3);
    std::vector<int> ended;
    for (int i = 0; i < 3; ++i)
        background.Start([&ranOn, i] { ranOn[static_cast<std::size_t>(i)] = std::this_thread::get_id(); },
                         [&ended, caller, i] {
                             EXPECT_EQ(std::this_thread::get_id(), caller);
                             ended.push_back(i);
                         });
    EXPECT_TRUE(background.busy());
    ASSERT_TRUE(RunUntilIdle(background));
    EXPECT_THAT(ended, ElementsAre(0, 1, 2));
    for (const auto& id : ranOn) EXPECT_NE(id, caller);
}

TEST(BackgroundWork, TheCallerNeverWaitsForWorkThatRuns) {
    BackgroundWork background;
    std::promise<void> release;
    bool ended = false;
    // The work waits for the promise, so it cannot have finished during the five calls below.
    background.Start([held = release.get_future().share()] { held.wait(); }, [&ended] { ended = true; });
    for (int i = 0; i < 5; ++i) background.RunFinished();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(background.busy());
    release.set_value();
    ASSERT_TRUE(RunUntilIdle(background));
    EXPECT_TRUE(ended);
}

TEST(BackgroundWork, WorkLeftWhenItGoesRunsNoEndAndHoldsNothing) {
    int ends = 0;
    const auto captured = std::make_shared<int>(0);
    {
        BackgroundWork background;
        std::promise<void> release;
        background.Start([held = release.get_future().share()] { held.wait(); }, [&ends] { ++ends; });
        background.Start([captured] {}, [&ends, captured] { ++ends; });
        // Lets the waiting work finish before `background` goes; no RunFinished was called, so
        // neither end may have run.
        release.set_value();
    }
    EXPECT_EQ(ends, 0);
    // Only the test's own pointer is left: the copies in the work and in its end are both gone.
    EXPECT_EQ(captured.use_count(), 1);
}

}  // namespace
