/*
 * Schedules delayed calls on a behaviour and checks which of them run, in what order and on which
 * frame. Each call appends its label and the current frame number to a shared list, so one
 * comparison covers both order and timing. Nothing runs until the engine is stepped, and delays
 * follow scaled time.
 */
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {
// Adds nothing of its own; it is only a concrete component to schedule calls on.
class InvokeHost : public Behaviour {};
}  // namespace

class Invokes : public Testing::EngineFixture {
protected:
    InvokeHost& host = engine.CreateObject("host").AddComponent<InvokeHost>();
    std::vector<std::string> calls;
    // The frame number is read when the call runs, not when it is scheduled.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(engine.time().frameCount)); };
    }
};

// Four frames at scale zero count as frames but use up no delay. Then 0.5 s takes two frames of
// 0.25, giving frame 6, and 0.75 s gives frame 7. Calls due together keep the order they were
// scheduled in.
TEST_F(Invokes, RunWhenTheirScaledDelayHasPassedInDueOrder) {
    host.Invoke("late", 0.75f, Note("late"));
    host.Invoke("early", 0.5f, Note("early"));
    host.Invoke("same", 0.5f, Note("same"));
    engine.SetTimeScale(0.0f);
    Frames(4, 0.25f);
    engine.SetTimeScale(1.0f);
    Frames(4, 0.25f);
    EXPECT_THAT(calls, ElementsAre("early@6", "same@6", "late@7"));
}

// A handle cancels its own call even when another shares the name; a name cancels all calls under
// it, and no argument cancels everything on the host.
TEST_F(Invokes, CancellingIsExact) {
    auto first = host.Invoke("Hide", 0.5f, Note("first"));
    host.Invoke("Hide", 0.5f, Note("second"));
    host.Invoke("Show", 0.5f, Note("show"));
    first.Cancel();
    EXPECT_FALSE(first.IsPending());
    EXPECT_TRUE(host.IsInvoking("Hide"));
    Frames(2, 0.25f);
    EXPECT_THAT(calls, ElementsAre("second@2", "show@2"));

    host.Invoke("Hide", 0.5f, Note("hide"));
    host.Invoke("Show", 0.5f, Note("show"));
    host.CancelInvoke("Hide");
    EXPECT_FALSE(host.IsInvoking("Hide"));
    host.CancelInvoke();
    Frames(4, 0.25f);
    EXPECT_THAT(calls, ElementsAre("second@2", "show@2"));
}

TEST_F(Invokes, SurviveDeactivationButNotDestruction) {
    host.Invoke("a", 0.25f, Note("a"));
    host.gameObject().SetActive(false);
    engine.Step(0.25f);
    host.gameObject().SetActive(true);
    host.Invoke("b", 0.5f, Note("b"));
    // Destroyed before "b" is due, so "b" must never run.
    engine.Destroy(host.gameObject());
    Frames(3, 0.25f);
    EXPECT_THAT(calls, ElementsAre("a@1"));
}

TEST_F(Invokes, ACallScheduledByADueCallWaitsForTheNextFrame) {
    host.Invoke("outer", 0.25f, [this] {
        Note("outer")();
        // Even a zero delay waits a frame, so a call that schedules itself again can't keep one
        // frame going forever.
        host.Invoke("inner", 0.0f, Note("inner"));
    });
    Frames(2, 0.25f);
    EXPECT_THAT(calls, ElementsAre("outer@1", "inner@2"));
}

TEST(InvokeHandles, OutlivingTheirEngineNeitherPendNorCancelAnything) {
    Testing::TempDir dir;
    auto engine = std::make_unique<Engine>(EngineConfig{dir.path(), dir.path()});
    auto& host = engine->CreateObject("host").AddComponent<InvokeHost>();
    const auto pending = host.Invoke("later", 1.0f, [] {});
    const auto done = host.Invoke("now", 0.0f, [] {});
    // One call has run by now and the other is still waiting, so both kinds of handle are tested
    // once the engine is gone.
    engine->Step(0.1f);
    engine.reset();
    EXPECT_FALSE(pending.IsPending());
    EXPECT_FALSE(done.IsPending());
    pending.Cancel();
}
