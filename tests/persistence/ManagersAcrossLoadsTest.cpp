/*
 * Checks that work begun on the first scene carries on after the game's scene is loaded. The
 * fixture registers both scenes and loads the first; each test then starts something, a held
 * upload or a cache entry, switches scene and looks at the result on the service, on disk or on
 * the icon.
 */
#include "core/PimApp.h"
#include "persistence/PimCache.h"
#include "persistence/PimSaveCache.h"
#include "platform/toolkit/LayoutElement.h"
#include "support/ServiceFixture.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Managers::PimCache;
using Kelvo::Framework::Managers::PimSaveCache;
using Testing::Reply;

// The managers the accessors make on the first scene hang below the app manager, which
// survives loads, so loading the game's scene ends none of their work.
class ManagersAcrossLoads : public Testing::ServiceFixture {
protected:
    static constexpr const char* REPORT = "/wsmobile/v1/game/reportsessions";

    // Set when scene 0 is built and still used after scene 1 is loaded. That works because the
    // icon sits below the interface object, which is itself a child of the app manager's object.
    Platform::GameObject* accessIcon = nullptr;

    ManagersAcrossLoads() {
        engine.RegisterScene(0, "First", [this](Platform::Engine& e) {
            auto& app = e.CreateObject("PimApp");
            app.AddComponent<PimApp>();
            auto& ui = e.CreateObject("PimAppUI", &app);
            auto& root = ui.AddComponent<Kelvo::Framework::UI::PimAppUI>();
            accessIcon = &e.CreateObject("AccessIcon", &ui);
            root.accessIcon = &accessIcon->AddComponent<Platform::Toolkit::LayoutElement>();
        });
        engine.RegisterScene(1, "Game", [](Platform::Engine& e) { e.CreateObject("picture"); });
        engine.LoadScene(0);
    }
};

TEST_F(ManagersAcrossLoads, AFlushUnderWayWhenTheGameLoadsStillUploadsAndPutsTheIconOut) {
    PimApp::SetPlayerData(PimApp::PlayerData("42", "ana"));
    PimSaveCache::SaveGameSession({});
    // The held probe reply freezes the flush at its connectivity check. Waiting for that request
    // before loading the scene makes sure the flush is really under way, and releasing it
    // afterwards lets the upload run with the first scene gone.
    probe.Answer("GET", "/", Reply::Held("ok"));
    service.Answer("POST", REPORT, {200, R"({"s":1000,"m":"MSG_1000"})"});
    PimSaveCache::FlushCache();
    ASSERT_NE(PimSaveCache::BoundInstance(), nullptr);
    EXPECT_EQ(PimSaveCache::BoundInstance()->gameObject().parent(), &PimApp::Instance()->gameObject());
    ASSERT_TRUE(StepUntil([&] { return probe.RequestCount() == 1; }));
    engine.LoadScene(1);
    probe.Release();
    EXPECT_TRUE(StepUntil([&] { return !accessIcon->activeSelf(); }));
    EXPECT_EQ(service.Requests().size(), 1u);
    // An accepted report removes the session file, so its absence shows that the flush reached its
    // end and not just that a request was sent.
    EXPECT_FALSE(engine.storage().Exists(engine.storage().persistentDataPath() + "/sessionsCache_42.db"));
}

TEST_F(ManagersAcrossLoads, TheKeyValueCacheOfTheFirstSceneIsSavedWhenTheAppQuits) {
    ASSERT_NE(PimCache::Instance(), nullptr);  // as a catalog download makes it
    PimCache::SetString("before", "1");
    engine.LoadScene(1);
    PimCache::SetString("after", "2");
    engine.Quit();
    const auto text = engine.storage().ReadAllText(engine.storage().persistentDataPath() + "/cache.txt");
    ASSERT_TRUE(text);
    // Both entries are in the one file, so the same cache object served both scenes. The keys come
    // out sorted, which is why "after" stands before "before" although it was set later.
    EXPECT_EQ(*text, R"({"after":"2","before":"1"})");
}
