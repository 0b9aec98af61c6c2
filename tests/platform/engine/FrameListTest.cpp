// The frame loop keeps lists (started, active behaviours; tasks in start order) and each
// object's activeInHierarchy instead of walking the tree every frame: these cases change
// the tree, the activation and the tasks in the ways that must reach those lists.
#include "Recorder.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Recorders write labelled lines into a shared journal, and the tests compare the order of the
// frame lines alone, so other lifecycle lines do not disturb them.
class FrameList : public Testing::EngineFixture {
protected:
    std::vector<std::string> journal;

    Recorder& Add(GameObject& o, const std::string& label) { return o.AddComponent<Recorder>(journal, label); }
    // The frames one step gives, in order.
    std::vector<std::string> FramesOfOneStep() {
        // Lines from earlier steps, such as those that start the Recorders, must not count.
        journal.clear();
        engine.Step(0.1f);
        std::vector<std::string> frames;
        for (const auto& line : journal)
            if (line.ends_with(":frame")) frames.push_back(line);
        return frames;
    }
};

TEST_F(FrameList, FramesFollowTheTreeAfterEveryKindOfMove) {
    auto& a = engine.CreateObject("a");
    auto& b = engine.CreateObject("b");
    auto& c = engine.CreateObject("c", &a);
    Add(a, "a");
    Add(b, "b");
    Add(c, "c");
    engine.Step(0.1f);
    // Parents come before their children and a whole subtree before the next root, so c runs ahead
    // of b although it was created later.
    EXPECT_THAT(FramesOfOneStep(), ElementsAre("a:frame", "c:frame", "b:frame"));
    c.SetParent(&b);
    EXPECT_THAT(FramesOfOneStep(), ElementsAre("a:frame", "b:frame", "c:frame"));
    // The whole subtree moves: c goes to the front along with its parent.
    b.SetAsFirstSibling();
    EXPECT_THAT(FramesOfOneStep(), ElementsAre("b:frame", "c:frame", "a:frame"));
    engine.DontDestroyOnLoad(a);  // the survive-loads scene comes first
    EXPECT_THAT(FramesOfOneStep(), ElementsAre("a:frame", "b:frame", "c:frame"));
    // Only the component goes, not its object, so the child c keeps getting frames. The extra step
    // gives the removal time to take effect before the frames are compared.
    engine.Destroy(*b.GetComponent<Recorder>());
    engine.Step(0.1f);
    EXPECT_THAT(FramesOfOneStep(), ElementsAre("a:frame", "c:frame"));
}

TEST_F(FrameList, ActiveInHierarchyFollowsReparentingAtEveryDepth) {
    auto& hidden = engine.CreateObject("hidden");
    hidden.SetActive(false);
    auto& shown = engine.CreateObject("shown");
    auto& child = engine.CreateObject("child", &shown);
    auto& grandchild = engine.CreateObject("grandchild", &child);
    auto& inactiveLeaf = engine.CreateObject("inactive leaf", &child);
    inactiveLeaf.SetActive(false);
    Add(grandchild, "g");
    engine.Step(0.1f);

    child.SetParent(&hidden);
    // The flags must be right as soon as the parent changes, before any step, and two levels down
    // as well.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_THAT(FramesOfOneStep(), IsEmpty());

    hidden.SetActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_FALSE(inactiveLeaf.activeInHierarchy());  // its own flag still holds it back
    EXPECT_THAT(FramesOfOneStep(), ElementsAre("g:frame"));

    auto& late = engine.CreateObject("late", &inactiveLeaf);
    // Its own flag is on, but a new object takes over the inactive state of its parent from the
    // start.
    EXPECT_FALSE(late.activeInHierarchy());
    inactiveLeaf.SetActive(true);
    EXPECT_TRUE(late.activeInHierarchy());
}

TEST_F(FrameList, ActivatedDuringTheWalkGetsFramesFromTheNextFrameOn) {
    auto& first = Add(engine.CreateObject("first"), "first");
    auto& second = engine.CreateObject("second");
    Add(second, "second");
    engine.Step(0.1f);
    second.SetActive(false);
    // The list changes while it is being walked. The object comes later in the order and could
    // still be reached in this frame, but must wait for the next one.
    first.onFrame = [&] { second.SetActive(true); };
    EXPECT_THAT(FramesOfOneStep(), ElementsAre("first:frame"));
    // Cleared so that the second walk changes nothing and shows the settled order.
    first.onFrame = nullptr;
    EXPECT_THAT(FramesOfOneStep(), ElementsAre("first:frame", "second:frame"));
}

TEST_F(FrameList, DisablingAndEnablingReachTheFrames) {
    auto& a = Add(engine.CreateObject("a"), "a");
    Add(engine.CreateObject("b"), "b");
    engine.Step(0.1f);
    a.SetEnabled(false);
    EXPECT_THAT(FramesOfOneStep(), ElementsAre("b:frame"));
    a.SetEnabled(true);
    // The re-enabled behaviour returns to its place in the tree, ahead of b, and is not appended
    // at the end.
    EXPECT_THAT(FramesOfOneStep(), ElementsAre("a:frame", "b:frame"));
}

class TaskOwner : public Behaviour {};

class FrameListTasks : public Testing::EngineFixture {
protected:
    TaskOwner& host = engine.CreateObject("host").AddComponent<TaskOwner>();
    std::vector<std::string> trace;

    // Leaves its name once on each run up to a wait; the first comes during StartTask, which runs
    // a task up to its first wait. The name is taken by value because the coroutine outlives the
    // call that made it and needs its own copy.
    Task Ticking(std::string name, int frames) {
        for (int i = 0; i < frames; ++i) {
            trace.push_back(name);
            co_await NextFrame{};
        }
    }
};

TEST_F(FrameListTasks, StartOrderHoldsAcrossTasksThatEndAndTasksStartedLater) {
    host.StartTask(Ticking("a", 10));
    host.StartTask(Ticking("b", 2));
    host.StartTask(Ticking("c", 10));
    engine.Step(0.1f);  // b's last frame: it ends
    host.StartTask(Ticking("d", 10));
    // Drops the names left by starting the tasks and by the first step.
    trace.clear();
    engine.Step(0.1f);
    engine.Step(0.1f);
    // The task that ended leaves no gap and does not reorder the others, and d, started last, goes
    // to the end.
    EXPECT_THAT(trace, ElementsAre("a", "c", "d", "a", "c", "d"));
    EXPECT_EQ(engine.tasks().runningCount(), 3u);
}

TEST_F(FrameListTasks, ATaskStoppedByAnEarlierOneIsNotResumed) {
    TaskHandle later;
    // A coroutine made from a lambda reads its captures from the lambda object, not from its own
    // frame. The lambda therefore has to stay alive as long as the task, which is why it is a
    // named local and not a temporary.
    auto stopper = [&]() -> Task {
        co_await NextFrame{};
        later.Stop();
        trace.push_back("stopped it");
    };
    host.StartTask(stopper());
    // The handle is filled in only after the stopper has started. That is early enough, because
    // the stopper waits a frame before it uses it.
    later = host.StartTask(Ticking("later", 10));
    trace.clear();
    engine.Step(0.1f);
    EXPECT_THAT(trace, ElementsAre("stopped it"));
    EXPECT_TRUE(later.IsDone());
}

TEST_F(FrameListTasks, AnUntilThatStopsItsOwnTaskEndsIt) {
    TaskHandle self;
    auto task = [&]() -> Task {
        co_await Until{[&] {
            // The early answer also keeps the predicate away from the handle until StartTask has
            // returned and assigned it.
            if (engine.time().frameCount < 2) return false;
            self.Stop();
            return true;
        }};
        trace.push_back("after the wait");
    };
    self = host.StartTask(task());
    host.StartTask(Ticking("next", 3));
    trace.clear();
    engine.Step(0.1f);
    engine.Step(0.1f);
    // No line from after the wait: although the predicate returned true, the stopped task must not
    // go on. The task behind it still gets both of its frames, so the walk continues past one that
    // stops itself.
    EXPECT_THAT(trace, ElementsAre("next", "next"));
    EXPECT_TRUE(self.IsDone());
}

// The predicate lives in the task's frame: stopping the task must not free it under the call.
TEST_F(FrameListTasks, AnUntilThatStopsItsOwnTaskMayGoOnUsingWhatItCaptured) {
    TaskHandle self;
    auto task = [&]() -> Task {
        co_await Until{[&] {
            if (engine.time().frameCount < 1) return false;
            self.Stop();
            trace.push_back("asked after the stop");
            return true;
        }};
        trace.push_back("after the wait");
    };
    self = host.StartTask(task());
    engine.Step(0.1f);
    engine.Step(0.1f);
    // One line in two steps: once stopped, the predicate is not asked again.
    EXPECT_THAT(trace, ElementsAre("asked after the stop"));
    EXPECT_TRUE(self.IsDone());
    // The task must also leave the running list, not merely be marked as done.
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
}
