/*
 * Pins down the order in which behaviours are told of creation, activation, start, frames,
 * deactivation and destruction. Recorders append to the fixture's journal, the tests step the
 * engine or change the object tree, and the journal is compared as one exact list, so an extra or
 * missing notification fails as surely as a misplaced one. The later tests use Hooked, which also
 * acts from inside the teardown notifications, to check that an ending object or engine cannot be
 * brought back to life.
 */
#include "Recorder.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using Platform::GameObject;
using Platform::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lifecycle : public Testing::EngineFixture {
protected:
    std::vector<std::string> journal;
    // Returns the new component so that a test can set its onFrame afterwards; the created and
    // activated entries may already be in the journal by then.
    Recorder& Add(GameObject& o, const std::string& label) { return o.AddComponent<Recorder>(journal, label); }
};

TEST_F(Lifecycle, StartAndFirstFrameComeInTheFrameAfterCreation) {
    Add(engine.CreateObject("a"), "a");
    EXPECT_THAT(journal, ElementsAre("a:created", "a:activated"));
    engine.Step(0.1f);
    EXPECT_THAT(journal, ElementsAre("a:created", "a:activated", "a:start", "a:frame"));
}

TEST_F(Lifecycle, ObjectCreatedDuringAFrameStartsInTheNextOne) {
    auto& a = Add(engine.CreateObject("a"), "a");
    a.onFrame = [&] {
        // The frame check keeps the hook from adding another b in the second step.
        if (engine.time().frameCount == 1) Add(engine.CreateObject("b"), "b");
    };
    engine.Step(0.1f);
    EXPECT_THAT(journal, ElementsAre("a:created", "a:activated", "a:start", "a:frame", "b:created", "b:activated"));
    journal.clear();
    engine.Step(0.1f);
    // Pending starts run before the frame walk, so b:start comes ahead of a:frame although b was
    // created later.
    EXPECT_THAT(journal, ElementsAre("b:start", "a:frame", "b:frame"));
}

TEST_F(Lifecycle, ConstructionScopeDefersCreationUntilTheWholeSceneExists) {
    {
        // While the scope lives, notifications are held back; its end delivers them object by
        // object, parent first, each created and then activated.
        auto scope = engine.Construct();
        auto& parent = engine.CreateObject("parent");
        Add(parent, "p");
        Add(engine.CreateObject("child", &parent), "c");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_THAT(journal, ElementsAre("p:created", "p:activated", "c:created", "c:activated"));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    auto& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    auto& child = engine.CreateObject("child", &parent);
    // The child is active in itself but sits under an inactive parent, and that is enough to hold
    // back even its created notification.
    Add(child, "c");
    Frames(2);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c:created", "c:activated"));
    engine.Step(0.1f);
    parent.SetActive(false);
    // Created and start are given once: this second activation adds a lone c:activated to the
    // journal.
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c:created", "c:activated", "c:start", "c:frame", "c:deactivated", "c:activated"));
}

TEST_F(Lifecycle, DeactivatedBeforeItsFirstFrameStartsWhenActiveAgain) {
    auto& o = engine.CreateObject("o");
    Add(o, "o");
    // No frame has run yet, so the start is still owed. It stays owed through the two inactive
    // frames and is paid in the first active one.
    o.SetActive(false);
    Frames(2);
    o.SetActive(true);
    engine.Step(0.1f);
    EXPECT_THAT(journal, ElementsAre("o:created", "o:activated", "o:deactivated", "o:activated", "o:start", "o:frame"));
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoFramesButStaysCreated) {
    auto& r = Add(engine.CreateObject("o"), "o");
    engine.Step(0.1f);
    // Disabling is reported as a deactivation even though the object itself stays active, and
    // enabling again brings no second start.
    r.SetEnabled(false);
    engine.Step(0.1f);
    r.SetEnabled(true);
    engine.Step(0.1f);
    EXPECT_THAT(journal, ElementsAre("o:created", "o:activated", "o:start", "o:frame", "o:deactivated", "o:activated",
                                     "o:frame"));
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrameAndEmptiesReferences) {
    auto& o = engine.CreateObject("o");
    auto& child = engine.CreateObject("child", &o);
    auto& r = Add(child, "c");
    Ref<GameObject> ref(o);
    Ref<Recorder> rec(r);
    r.onFrame = [&] {
        // Destroying the parent from the child's own hook only marks the tree. The teardown at the
        // end of the step takes the child along, so both references are empty once Step returns.
        engine.Destroy(o);
        EXPECT_TRUE(ref);  // still there for the rest of this frame
    };
    engine.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    EXPECT_THAT(journal, ElementsAre("c:created", "c:activated", "c:start", "c:frame", "c:deactivated", "c:destroyed"));
    EXPECT_TRUE(engine.rootObjects().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto& o = engine.CreateObject("o");
    auto& r = Add(o, "r");
    engine.Destroy(r);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);  // gone for lookups at once
    engine.Step(0.1f);
    EXPECT_TRUE(o.components().empty());
    // There is no start and no frame entry: a component marked for destruction before its first
    // frame is torn down without them.
    EXPECT_THAT(journal, ElementsAre("r:created", "r:activated", "r:deactivated", "r:destroyed"));
}

TEST_F(Lifecycle, StructuralChangesInsideNotificationsAreSafe) {
    auto& a = engine.CreateObject("a");
    auto& b = engine.CreateObject("b");
    auto& ra = Add(a, "a");
    Add(b, "b");
    int created = 0;
    ra.onFrame = [&] {
        // Reparent, deactivate, destroy and create while the frame walks the tree.
        b.SetParent(&a);
        b.SetActive(false);
        // Only a is named here, but b hangs under it by now and goes too. Having been deactivated
        // a line earlier, b gets no frame and no second deactivated entry, just destroyed.
        engine.Destroy(a);
        engine.CreateObject("new" + std::to_string(++created));
    };
    engine.Step(0.1f);
    EXPECT_THAT(journal, ElementsAre("a:created", "a:activated", "b:created", "b:activated", "a:start", "b:start",
                                     "a:frame", "b:deactivated", "a:deactivated", "a:destroyed", "b:destroyed"));
    ASSERT_EQ(engine.rootObjects().size(), 1u);
    // The hook ran once, so the counter stopped at 1, and the object made during the walk outlives
    // the teardown of a and b.
    EXPECT_EQ(engine.rootObjects()[0]->name(), "new1");
}

TEST_F(Lifecycle, AnErrorInANotificationEndsOnlyThatStep) {
    auto& a = Add(engine.CreateObject("a"), "a");
    Add(engine.CreateObject("b"), "b");
    // The recorder writes its entry before calling the hook, so a:frame is in the journal despite
    // the throw, and b:frame shows that the walk went on.
    a.onFrame = [] { throw std::runtime_error("boom"); };
    engine.Step(0.1f);
    EXPECT_THAT(journal, ElementsAre("a:created", "a:activated", "b:created", "b:activated", "a:start", "b:start",
                                     "a:frame", "b:frame"));
    EXPECT_TRUE(log.Contains("OnFrame failed: boom"));
}

TEST_F(Lifecycle, PauseResumeAndQuitReachCreatedBehaviours) {
    Add(engine.CreateObject("a"), "a");
    engine.SetAppPaused(true);
    engine.SetAppPaused(false);
    engine.Quit();
    // Quit tears everything down before it returns. No frame was stepped, hence no start entry.
    EXPECT_THAT(journal, ElementsAre("a:created", "a:activated", "a:pause", "a:resume", "a:quit", "a:deactivated",
                                     "a:destroyed"));
    EXPECT_TRUE(engine.HasQuit());
    engine.Step(0.1f);  // a stopped engine runs no more frames
    EXPECT_EQ(engine.time().frameCount, 0);
}

namespace {

// A recorder that acts while it is being torn down.
class Hooked : public Recorder {
public:
    using Recorder::Recorder;
    // The base version runs first, so the journal entry precedes whatever the hook sets off. The
    // other two overrides keep the same order.
    void OnDeactivated() override {
        Recorder::OnDeactivated();
        if (onDeactivated) onDeactivated();
    }
    void OnObjectDestroyed() override {
        Recorder::OnObjectDestroyed();
        if (onDestroyed) onDestroyed();
    }
    void OnAppQuit() override {
        Recorder::OnAppQuit();
        if (onQuit) onQuit();
    }
    std::function<void()> onDeactivated;
    std::function<void()> onDestroyed;
    std::function<void()> onQuit;
};

}  // namespace

TEST_F(Lifecycle, DelayedCallsScheduledDuringTeardownEndWithTheirOwner) {
    engine.RegisterScene(1, "Next", [](Platform::Engine&) {});
    // Three ways for the owner to end. The first two take effect at the end of the next frame,
    // while the scene load, asked for outside a frame, replaces the scene at once.
    const std::vector<std::pair<std::string, std::function<void(GameObject&, Hooked&)>>> endings = {
        {"object", [&](GameObject& o, Hooked&) { engine.Destroy(o); }},
        {"component", [&](GameObject&, Hooked& h) { engine.Destroy(h); }},
        {"scene load", [&](GameObject&, Hooked&) { engine.LoadScene(1); }},
    };
    std::vector<std::string> ran;
    for (const auto& [name, end] : endings) {
        auto& o = engine.CreateObject(name);
        auto& h = o.AddComponent<Hooked>(journal, name);
        // The name is copied by an init-capture, since a structured binding is not a variable that
        // a default capture can be relied on to take. The inner lambda holds its own copy for a
        // call that would come after this one has gone.
        h.onDestroyed = [&, name = name] { h.Invoke("late", 0.0f, [&ran, name] { ran.push_back(name); }); };
        end(o, h);
        // A zero delay would fall due within these frames if the call outlived its owner.
        Frames(2);
    }
    EXPECT_THAT(ran, IsEmpty());
}

TEST_F(Lifecycle, NothingInADyingTreeComesAliveDuringItsTeardown) {
    auto& root = engine.CreateObject("root");
    Add(root, "root");
    auto& hidden = engine.CreateObject("hidden", &root);
    hidden.SetActive(false);
    // Added while its object is inactive, this recorder has not been created yet, so a wake-up
    // would show as hidden:created.
    Add(hidden, "hidden");
    auto& shower = engine.CreateObject("shower", &root).AddComponent<Hooked>(journal, "shower");
    // Showing a sibling again on the way out must not wake what is about to go.
    shower.onDeactivated = [&] { hidden.SetActive(true); };
    engine.Step(0.1f);
    journal.clear();
    engine.Destroy(root);
    engine.Step(0.1f);
    // The whole tree is deactivated before anything in it is destroyed. The hidden recorder has no
    // entry at all: what was never created is not reported as destroyed.
    EXPECT_THAT(journal, ElementsAre("root:frame", "shower:frame", "root:deactivated", "shower:deactivated",
                                     "root:destroyed", "shower:destroyed"));
}

TEST_F(Lifecycle, QuittingCannotBeReenteredFromItsOwnNotifications) {
    const std::vector<std::pair<std::string, std::function<void(Hooked&)>>> reentries = {
        {"quit on quit", [](Hooked& h) { h.onQuit = [&h] { h.engine().Quit(); }; }},
        {"load on quit", [](Hooked& h) { h.onQuit = [&h] { h.engine().LoadScene(1); }; }},
        {"load on destroy", [](Hooked& h) { h.onDestroyed = [&h] { h.engine().LoadScene(1); }; }},
    };
    for (const auto& [name, hook] : reentries) {
        SCOPED_TRACE(name);
        // Quitting is final for an engine, so each case gets a fresh one instead of the fixture's.
        Platform::Engine quitting{Platform::EngineConfig{dataDir.path(), resourceDir.path()}};
        journal.clear();
        quitting.RegisterScene(1, "Next", [&](Platform::Engine& e) { Add(e.CreateObject("next"), "next"); });
        auto& h = quitting.CreateObject("h").AddComponent<Hooked>(journal, "h");
        hook(h);
        quitting.Quit();
        // One h:quit shows that the nested Quit did not start a second round, and the missing next
        // entries show that the scene was not built.
        EXPECT_THAT(journal, ElementsAre("h:created", "h:activated", "h:quit", "h:deactivated", "h:destroyed"));
        EXPECT_TRUE(quitting.HasQuit());
        EXPECT_TRUE(quitting.rootObjects().empty());
    }
}
