/*
 * Tests the example that keeps a game's level progress in the framework's save, and its behaviour
 * when a scene starts. The fixture creates the app manager, service client, save cache and UI root
 * before the example's manager is added. The save tests call Save, Load and LoadDelegate directly,
 * while the last test lets an engine step start the manager. Session data and the initialized flag
 * are reached through static functions, so tests set them to the state they need.
 */
#include "examples/UserDataManager.h"

#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "engagement/TrophiesPanel.h"
#include "persistence/PimSaveCache.h"
#include "platform/toolkit/LayoutElement.h"
#include "support/ServiceFixture.h"
#include "ui/PimAppUI.h"
#include "web/PimComunications.h"

using PimAppExamples::GameProgress;
using PimAppExamples::LevelProgress;
using PimAppExamples::UserDataManager;

// An app manager in debug mode, the service client on the local servers, the save cache
// and a UI root with an access icon.
class ExampleFixture : public Testing::ServiceFixture {
protected:
    using PimApp = Kelvo::Framework::Managers::PimApp;
    using GameSessionData = Kelvo::Framework::Web::GameSessionData;
    using KelvoSerialization = Kelvo::Framework::Utils::KelvoSerialization;

    ExampleFixture() {
        auto scope = engine.Construct();
        engine.CreateObject("PimApp").AddComponent<PimApp>().debug = true;
        engine.CreateObject("PimComunications").AddComponent<Kelvo::Framework::Managers::PimComunications>();
        engine.CreateObject("PimSaveCache").AddComponent<Kelvo::Framework::Managers::PimSaveCache>();
        auto& root = engine.CreateObject("UI");
        auto& ui = root.AddComponent<Kelvo::Framework::UI::PimAppUI>();
        ui.accessIcon = &engine.CreateObject("AccessIcon", &root).AddComponent<Platform::Toolkit::LayoutElement>();
        probe.Answer("GET", "/", {200, "ok", "text/plain"});
    }

    std::optional<std::string> File(const std::string& name) {
        // The name is appended directly to the data path, so it must bring its own leading slash,
        // as in "/gameSave_0.db".
        return engine.storage().ReadAllText(engine.storage().persistentDataPath() + name);
    }
};

class UserDataExample : public ExampleFixture {
protected:
    // Base classes are constructed before members, so the framework objects already exist when
    // this component is added.
    UserDataManager& manager = engine.CreateObject("Game").AddComponent<UserDataManager>();
};

TEST_F(UserDataExample, SavesItsProgressAsTheSaveTextAndReadsItBack) {
    // 41.5 has an exact binary form, so it is written as 41.5 and compares equal after the round
    // trip.
    manager.gameProgress.levelProgressList.push_back({3, 1200, 41.5f, true});
    manager.Save();
    const auto save = KelvoSerialization::FromJson<Kelvo::Framework::Web::GameData>(File("/gameSave_0.db").value());
    // The progress is JSON kept as a string inside the save's own JSON, so this compares the inner
    // text after the outer layer has been parsed.
    EXPECT_EQ(
        save->game_data,
        "{\"levelProgressList\":[{\"collectedStars\":3,\"bestScore\":1200,\"bestTime\":41.5,\"unlocked\":true}]}");
    // Both the session and the progress are wiped, so the entry found after Load can't be a
    // leftover of either.
    PimApp::currentGameSesion() = GameSessionData{};
    manager.gameProgress = GameProgress();
    manager.Load();
    ASSERT_EQ(manager.gameProgress.levelProgressList.size(), 1u);
    EXPECT_EQ(manager.gameProgress.levelProgressList[0], (LevelProgress{3, 1200, 41.5f, true}));
}

// The three texts are a missing one, an empty one and valid JSON whose list is a number instead of
// an array.
TEST_F(UserDataExample, NoTextOrAnUnreadableOneStartsANewProgress) {
    for (const auto& text : {std::optional<std::string>(), std::optional<std::string>(""),
                             std::optional<std::string>("{\"levelProgressList\":7}")}) {
        // Two entries are put in before each text, so an empty list afterwards proves that the old
        // progress was dropped.
        manager.gameProgress.levelProgressList.assign(2, LevelProgress{});
        manager.LoadDelegate(text);
        EXPECT_TRUE(manager.gameProgress.levelProgressList.empty());
    }
    // The last line logged belongs to the last case, so this checks that unreadable text is
    // reported as a warning.
    EXPECT_EQ(log.Lines().back().level, Platform::LogLevel::Warning);
}

TEST_F(UserDataExample, ALaterSceneStartShowsTheTrophiesPanelAndWaitsWhileItShows) {
    auto& panelObject = engine.CreateObject("Trophies");
    // The panel starts hidden, so only the manager's start can be what shows it.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<Kelvo::Framework::UI::TrophiesPanel>();
    Kelvo::Framework::UI::PimAppUI::Instance()->trophiesPanel = &panel;
    // Has to be set before the step below, in which the manager starts; it makes this start count
    // as a later one.
    UserDataManager::initialized() = true;
    engine.Step(0.1f);  // the scene starts
    EXPECT_TRUE(PimApp::isShowingTrophies());
    panel.Hide();
    // Hiding takes some frames to finish, so the flag is read only after they have run.
    Frames(20);
    EXPECT_FALSE(PimApp::isShowingTrophies());
}
