/*
 * Checks coroutine tasks owned by a behaviour: when each kind of wait resumes, how awaited tasks
 * hand back control or errors, and what ends a task early. A test starts tasks on the host, steps
 * the engine and compares trace, whose entries often carry the frame number from At. Frame
 * lifetime is checked separately through Counted locals, because a task can stop writing to the
 * trace while its coroutine frame still lives.
 */
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class TaskHost : public Behaviour {};

// Counts how many of its kind are alive, to show that a task's frame is destroyed.
struct Counted {
    // Shared by all tests in the program, so each test that uses it relies on the count being zero
    // at its start.
    static inline int alive = 0;
    Counted() { ++alive; }
    // An uncounted copy would lower the count on its destruction without having raised it.
    Counted(const Counted&) = delete;
    ~Counted() { --alive; }
};

}  // namespace

class Tasks : public Testing::EngineFixture {
protected:
    TaskHost& host = engine.CreateObject("host").AddComponent<TaskHost>();
    std::vector<std::string> trace;

    std::string At() const { return std::to_string(engine.time().frameCount); }
};

TEST_F(Tasks, StartingRunsToTheFirstWaitAndNextFrameResumesOneFrameLater) {
    // The captures live in the lambda object, not in the coroutine frame, so the lambda must
    // outlive the task. That is why these tests keep it in a named local instead of calling a
    // temporary.
    auto task = [this]() -> Task {
        trace.push_back("a@" + At());
        co_await NextFrame{};
        trace.push_back("b@" + At());
        co_await NextFrame{};
        trace.push_back("c@" + At());
    };
    // Starting at frame 2 rather than 0 shows that the first part runs inside StartTask, before
    // another step.
    Frames(2);
    host.StartTask(task());
    EXPECT_THAT(trace, ElementsAre("a@2"));
    Frames(3);
    EXPECT_THAT(trace, ElementsAre("a@2", "b@3", "c@4"));
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
}

TEST_F(Tasks, SecondsCountScaledTimeAndStopWithTimeScaleZero) {
    auto task = [this]() -> Task {
        co_await Seconds{1.0f};
        trace.push_back("1s@" + At());
    };
    host.StartTask(task());
    Frames(3, 0.25f);  // 0.75 s
    engine.SetTimeScale(0.0f);
    // A hundred frames pass without adding to the 0.75 s already waited, so the one frame after
    // them, number 104, completes the second.
    Frames(100, 0.25f);
    EXPECT_TRUE(trace.empty());
    engine.SetTimeScale(1.0f);
    engine.Step(0.25f);  // exactly 1.0 s: due
    EXPECT_THAT(trace, ElementsAre("1s@104"));
}

TEST_F(Tasks, UnscaledSecondsIgnoreTheTimeScale) {
    auto task = [this]() -> Task {
        co_await SecondsUnscaled{0.5f};
        trace.push_back("done@" + At());
    };
    engine.SetTimeScale(0.0f);
    host.StartTask(task());
    Frames(2, 0.25f);
    EXPECT_THAT(trace, ElementsAre("done@2"));
}

TEST_F(Tasks, UntilChecksEveryFrameAndDoesNotWaitWhenAlreadyTrue) {
    bool flag = false;
    auto task = [&]() -> Task {
        // A predicate that already holds does not suspend, so the entry below is written at frame
        // 0, within StartTask.
        co_await Until{[] { return true; }};
        trace.push_back("now@" + At());
        co_await Until{[&] { return flag; }};
        trace.push_back("flag@" + At());
    };
    host.StartTask(task());
    Frames(3);
    // Set between frames, the flag is noticed by the check in the next step, frame 4.
    flag = true;
    engine.Step(0.1f);
    EXPECT_THAT(trace, ElementsAre("now@0", "flag@4"));
}

TEST_F(Tasks, AwaitingAnotherTaskContinuesWhenItEnds) {
    auto child = [this](std::string name) -> Task {
        trace.push_back(name + "-begin@" + At());
        co_await NextFrame{};
        trace.push_back(name + "-end@" + At());
    };
    auto parent = [&]() -> Task {
        // The child runs inside the parent's turn and hands back without losing a frame: x ends,
        // the parent goes on and y begins, all in frame 1.
        co_await child("x");
        trace.push_back("parent@" + At());
        co_await child("y");
        trace.push_back("parent-end@" + At());
    };
    host.StartTask(parent());
    Frames(3);
    EXPECT_THAT(trace, ElementsAre("x-begin@0", "x-end@1", "parent@1", "y-begin@1", "y-end@2", "parent-end@2"));
}

TEST_F(Tasks, AwaitingAStartedTaskWaitsForItsEnd) {
    auto worker = [this]() -> Task {
        co_await Seconds{0.5f};
        trace.push_back("worker@" + At());
    };
    auto handle = host.StartTask(worker());
    auto waiter = [&]() -> Task {
        // Awaits the handle of a task that is already running by itself, so this one merely
        // watches for its end and does not drive it.
        co_await handle;
        trace.push_back("waiter@" + At());
    };
    host.StartTask(waiter());
    Frames(3, 0.25f);
    // The waiter was started after the worker, so it sees the end in the same frame.
    EXPECT_THAT(trace, ElementsAre("worker@2", "waiter@2"));
}

TEST_F(Tasks, DeactivationEndsTheTaskAndDestroysItsFrame) {
    auto task = [this]() -> Task {
        Counted local;
        co_await Seconds{0.2f};
        trace.push_back("after wait");
    };
    host.StartTask(task());
    EXPECT_EQ(Counted::alive, 1);
    host.gameObject().SetActive(false);
    // No step lies between, so the frame is destroyed by SetActive itself. Activating the object
    // again does not revive the task.
    EXPECT_EQ(Counted::alive, 0);
    host.gameObject().SetActive(true);
    Frames(5);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Tasks, DestroyingTheObjectEndsNestedTasksToo) {
    auto inner = [this]() -> Task {
        Counted local;
        co_await Seconds{10.0f};
        trace.push_back("inner after");
    };
    auto outer = [&]() -> Task {
        Counted local;
        co_await inner();
        trace.push_back("outer after");
    };
    host.StartTask(outer());
    // Both coroutine frames are alive, the outer one suspended on the inner one.
    EXPECT_EQ(Counted::alive, 2);
    engine.Destroy(host.gameObject());
    // Destruction waits for the end of a step, and ending the outer task must release the nested
    // frame as well.
    engine.Step(0.1f);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Tasks, ATaskThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    auto task = [this]() -> Task {
        Counted local;
        // A coroutine frame cannot be destroyed while its code is running, so the end is put off
        // until the next co_await gives up control. StartTask then returns with the frame already
        // gone.
        host.gameObject().SetActive(false);
        trace.push_back("still running");
        co_await NextFrame{};
        trace.push_back("never");
    };
    host.StartTask(task());
    EXPECT_EQ(Counted::alive, 0);
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("still running"));
}

TEST_F(Tasks, AnInactiveBehaviourRefusesToStartATask) {
    host.gameObject().SetActive(false);
    auto task = [this]() -> Task {
        trace.push_back("ran");
        // A coroutine keyword is what makes this lambda a coroutine; without it the body would run
        // as a plain function when called.
        co_return;
    };
    auto handle = host.StartTask(task());
    EXPECT_FALSE(handle.IsRunning());
    // The task object was made, yet its body did not run: a task does nothing until it is started.
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains("Frame task couldn't be started because the game object 'host' is inactive!"));
}

TEST_F(Tasks, ResumeOrderIsStartOrderAndStopIsExact) {
    auto task = [this](std::string name) -> Task {
        for (;;) {
            co_await NextFrame{};
            trace.push_back(name);
        }
    };
    auto a = host.StartTask(task("a"));
    auto b = host.StartTask(task("b"));
    auto c = host.StartTask(task("c"));
    engine.Step(0.1f);
    // Taking out the middle task must leave its neighbours running in their old order, hence a, c
    // in the second round.
    b.Stop();
    engine.Step(0.1f);
    EXPECT_THAT(trace, ElementsAre("a", "b", "c", "a", "c"));
    EXPECT_TRUE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(Tasks, AnErrorEndsOnlyItsTaskAndIsLogged) {
    auto failing = []() -> Task {
        co_await NextFrame{};
        throw std::runtime_error("bad reply");
    };
    auto fine = [this]() -> Task {
        co_await NextFrame{};
        co_await NextFrame{};
        trace.push_back("fine@" + At());
    };
    // Started first, the failing task throws in frame 1 before the other is resumed, so reaching
    // fine@2 shows that the round was not cut short.
    host.StartTask(failing());
    host.StartTask(fine());
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("fine@2"));
    EXPECT_TRUE(log.Contains("Frame task ended by an error: bad reply"));
}

TEST_F(Tasks, AnErrorInAnAwaitedTaskReachesTheAwaiter) {
    auto child = []() -> Task {
        co_await NextFrame{};
        throw std::runtime_error("inner");
    };
    auto parent = [&]() -> Task {
        try {
            // The child suspends once, so the error is raised in a later frame and still comes out
            // of this expression, inside the try block.
            co_await child();
        } catch (const std::runtime_error& e) {
            trace.push_back(std::string("caught ") + e.what());
        }
    };
    host.StartTask(parent());
    engine.Step(0.1f);
    EXPECT_THAT(trace, ElementsAre("caught inner"));
}

namespace {

// Has no tie to the engine's own types; the IsDone method is what makes it awaitable.
struct FakeRequest {
    bool done = false;
    std::string body;
    [[nodiscard]] bool IsDone() const { return done; }
};

}  // namespace

TEST_F(Tasks, AnythingWithIsDoneCanBeAwaited) {
    FakeRequest request;
    auto task = [&]() -> Task {
        // The await yields a reference to the request, so the body filled in after the wait began
        // can be read here.
        auto& r = co_await request;
        trace.push_back(r.body + "@" + At());
    };
    host.StartTask(task());
    Frames(2);
    // Frames 1 and 2 found the request unfinished; the change is picked up by the check in frame
    // 3.
    request.done = true;
    request.body = "reply";
    engine.Step(0.1f);
    EXPECT_THAT(trace, ElementsAre("reply@3"));
}
