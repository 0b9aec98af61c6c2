/*
 * Checks how scenes are loaded and how objects are ordered within them. SetUp registers two
 * builders, the tests load them by index inside or outside a frame, and the results are read from
 * the recorders' journal and the names of the root objects. The last test needs no scene load and
 * looks at parents and siblings alone.
 */
#include "Recorder.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

class Scenes : public Testing::EngineFixture {
protected:
    std::vector<std::string> journal;

    void SetUp() override {
        // Registering just stores the builder; the objects appear when LoadScene runs it.
        engine.RegisterScene(0, "First", [this](Engine& e) {
            auto& manager = e.CreateObject("manager");
            manager.AddComponent<Recorder>(journal, "manager");
            // This marks the manager as the survivor that later tests expect to find after a
            // replacing load.
            e.DontDestroyOnLoad(manager);
            e.CreateObject("splash").AddComponent<Recorder>(journal, "splash");
        });
        engine.RegisterScene(
            1, "Game", [this](Engine& e) { e.CreateObject("picture").AddComponent<Recorder>(journal, "picture"); });
    }
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (auto* o : engine.rootObjects()) names.push_back(o->name());
        return names;
    }
};

TEST_F(Scenes, LoadingOutsideAFrameBuildsAtOnceAndFiresTheLoadedEvent) {
    std::vector<std::string> loaded;
    auto c = engine.sceneLoaded().Connect(
        [&](Scene& s, LoadSceneMode) { loaded.push_back(s.name() + ":" + std::to_string(s.buildIndex())); });
    engine.LoadScene(0);
    EXPECT_THAT(loaded, ElementsAre("First:0"));
    EXPECT_THAT(journal, ElementsAre("manager:created", "manager:activated", "splash:created", "splash:activated"));
    EXPECT_EQ(engine.activeScene().name(), "First");
}

TEST_F(Scenes, LoadInsideAFrameReplacesTheSceneAtItsEndAndKeepsSurvivors) {
    engine.LoadScene(0);
    // Uses up the start notifications, so that the journal of the next step holds frames and the
    // scene change alone.
    engine.Step(0.1f);
    journal.clear();
    auto* splash = engine.Find("splash")->GetComponent<Recorder>();
    // The running frame is finished first; then the old scene is torn down, and the new one is
    // built after that. The splash pointer is dead once this step returns.
    splash->onFrame = [&] { engine.LoadScene(1); };
    engine.Step(0.1f);
    EXPECT_THAT(journal, ElementsAre("manager:frame", "splash:frame", "splash:deactivated", "splash:destroyed",
                                     "picture:created", "picture:activated"));
    EXPECT_THAT(RootNames(), ElementsAre("manager", "picture"));
    journal.clear();
    engine.Step(0.1f);
    // The manager goes on with frames and gets no second created or start entry.
    EXPECT_THAT(journal, ElementsAre("picture:start", "manager:frame", "picture:frame"));
}

TEST_F(Scenes, AdditiveLoadKeepsTheLoadedScenes) {
    engine.LoadScene(0);
    engine.LoadScene(1, LoadSceneMode::Additive);
    EXPECT_THAT(RootNames(), ElementsAre("manager", "splash", "picture"));
    // An additive load does not move the active scene, though the new object belongs to the scene
    // that built it.
    EXPECT_EQ(engine.activeScene().name(), "First");
    EXPECT_EQ(engine.Find("picture")->scene().name(), "Game");
}

TEST_F(Scenes, AnUnregisteredIndexIsAnErrorAndChangesNothing) {
    engine.LoadScene(0);
    engine.LoadScene(7);
    EXPECT_TRUE(log.Contains("Scene with build index 7 couldn't be loaded because it has not been registered"));
    // The failed load leaves the old objects standing instead of clearing them first.
    EXPECT_THAT(RootNames(), ElementsAre("manager", "splash"));
}

TEST_F(Scenes, HierarchyKeepsSiblingOrder) {
    auto& parent = engine.CreateObject("parent");
    auto& a = engine.CreateObject("a", &parent);
    auto& b = engine.CreateObject("b", &parent);
    auto& c = engine.CreateObject("c", &parent);
    // Order goes from a, b, c to b, c, a here, and to c, b, a when c moves to index 0.
    a.SetAsLastSibling();
    EXPECT_EQ(parent.children(), (std::vector<GameObject*>{&b, &c, &a}));
    EXPECT_EQ(a.siblingIndex(), 2);
    c.SetSiblingIndex(0);
    EXPECT_EQ(parent.children(), (std::vector<GameObject*>{&c, &b, &a}));
    // A null parent makes b a root, placed after the existing ones.
    b.SetParent(nullptr);
    EXPECT_THAT(RootNames(), ElementsAre("parent", "b"));
    parent.SetParent(&c);  // would make a cycle: refused
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(parent.FindChild("c"), &c);
}
