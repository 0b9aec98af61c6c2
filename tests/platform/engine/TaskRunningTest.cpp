// Which tasks a stop finds running, and where tasks that await one another resume.
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class RunningHost : public Behaviour {};

// Counts itself in `alive` while the frame that holds it lives.
class FrameAlive {
public:
    explicit FrameAlive(int& alive) : _alive(alive) { ++_alive; }
    FrameAlive(const FrameAlive&) = delete;
    FrameAlive& operator=(const FrameAlive&) = delete;
    ~FrameAlive() { --_alive; }

private:
    int& _alive;
};

}  // namespace

class TaskRunning : public Testing::EngineFixture {
protected:
    RunningHost& host = engine.CreateObject("host").AddComponent<RunningHost>();
    std::vector<std::string> trace;
    int alive = 0;

    std::string At() const { return std::to_string(engine.time().frameCount); }

    Task Ticking(std::string name) {
        FrameAlive frame(alive);
        for (;;) {
            trace.push_back(name + "@" + At());
            co_await NextFrame{};
        }
    }
};

// The starter is running while the task it started runs inside it, whether the starter
// itself is in its first run (started from outside) or resumed by the frame.
TEST_F(TaskRunning, ATaskMayStopTheRunningTaskThatStartedIt) {
    auto& other = engine.CreateObject("other").AddComponent<RunningHost>();
    for (const bool resumedByTheFrame : {false, true}) {
        SCOPED_TRACE(resumedByTheFrame ? "resumed by the frame" : "in its first run");
        trace.clear();
        auto stopsItsStarter = [&]() -> Task {
            host.StopAllTasks();
            trace.push_back("stopped the starter");
            for (;;) {
                co_await NextFrame{};
                trace.push_back("started one");
            }
        };
        auto starting = [&]() -> Task {
            FrameAlive frame(alive);
            if (resumedByTheFrame) co_await NextFrame{};
            other.StartTask(stopsItsStarter());
            trace.push_back("starter goes on");
            co_await NextFrame{};
            trace.push_back("never");
        };
        auto starter = host.StartTask(starting());
        Frames(resumedByTheFrame ? 3 : 2);
        EXPECT_THAT(trace, ElementsAre("stopped the starter", "starter goes on", "started one", "started one"));
        EXPECT_EQ(alive, 0);
        EXPECT_TRUE(starter.IsDone());
        other.StopAllTasks();
    }
}

TEST_F(TaskRunning, ATaskStoppedBetweenFramesEndsAtOnce) {
    auto ticking = host.StartTask(Ticking("tick"));
    engine.Step(0.1f);  // the task is the last the phase resumed
    ticking.Stop();
    EXPECT_EQ(alive, 0);
    engine.Step(0.1f);
    EXPECT_THAT(trace, ElementsAre("tick@0", "tick@1"));
}

TEST_F(TaskRunning, APredicateMayStopTheTaskResumedJustBeforeIt) {
    auto ticking = host.StartTask(Ticking("tick"));
    auto stopper = [&]() -> Task {
        co_await Until{[&] {
            if (engine.time().frameCount == 0) return false;
            ticking.Stop();
            trace.push_back(alive == 0 ? "ended at once" : "still alive");
            return true;
        }};
    };
    host.StartTask(stopper());
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("tick@0", "tick@1", "ended at once"));
}

// Every kind of wait at every depth, each followed by a wait for the next frame.
TEST_F(TaskRunning, AwaitedTasksResumeWhereTheyWaitWhateverTheyWaitedBefore) {
    auto leaf = [&]() -> Task {
        co_await Seconds{0.15f};
        trace.push_back("leaf after seconds@" + At());
        co_await NextFrame{};
        trace.push_back("leaf end@" + At());
    };
    auto middle = [&]() -> Task {
        co_await NextFrame{};
        trace.push_back("middle@" + At());
        co_await leaf();
        co_await NextFrame{};
        trace.push_back("middle end@" + At());
    };
    auto root = [&]() -> Task {
        co_await middle();
        trace.push_back("root@" + At());
        co_await Until{[&] { return engine.time().frameCount >= 6; }};
        trace.push_back("root after until@" + At());
        co_await NextFrame{};
        trace.push_back("root end@" + At());
    };
    host.StartTask(root());
    Frames(8);
    EXPECT_THAT(trace, ElementsAre("middle@1", "leaf after seconds@3", "leaf end@4", "middle end@5", "root@5",
                                   "root after until@6", "root end@7"));
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
}
