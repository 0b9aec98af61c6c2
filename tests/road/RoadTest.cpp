// The main job's road, end to end: the app's first scene, its road scripts and its own
// resources against the reference service over verified TLS.
#include "accounts/ActiveSessionPanel.h"
#include "accounts/LoginPanel.h"
#include "app/AppRoad.h"
#include "app/HeadlessPlayer.h"
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "engagement/VersionUpdatePanel.h"
#include "platform/backends/null/NullUrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/input/UrlHandler.h"
#include "platform/toolkit/Button.h"
#include "records/SessionRecords.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/service/LocalService.h"
#include "ui/PimAppUI.h"
#include "web/PimComunications.h"

#include <gmock/gmock.h>

#include <chrono>

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Managers::PimComunications;
using Kelvo::Framework::UI::PimAppUI;
using Kelvo::Framework::Utils::KelvoSerialization;
using Kelvo::Framework::Web::GameSessionData;
using Kelvo::Framework::Web::ReportSessionsData;
using ::testing::HasSubstr;

namespace {

// One run of the app: its own engine, the data folder shared with the runs before it.
class AppRun {
public:
    AppRun(const Testing::LocalService& service, const std::filesystem::path& data)
        : engine(Platform::EngineConfig{data, Platform::Resources::DefaultRoot()}) {
        auto settings = PimComunications::Settings();
        settings.developmentHost = settings.productionHost = service.Host();
        settings.probeUrl = service.ProbeUrl();
        settings.appToken = Testing::LocalService::TOKEN;
        settings.caFile = service.CaFile();
        PimComunications::UseSettings(settings);
    }
    // Plays a script of resources/scripts/ headless, as the main job does; its exit code.
    int Play(const std::string& name) {
        const auto text = engine.resources().LoadText("scripts/" + name);
        EXPECT_TRUE(text) << name;
        return text ? PlayHeadless(engine, {Script::Parse(*text), std::nullopt, 0.0}) : -1;
    }
    std::vector<GameSessionData> Stored(const std::string& id) {
        const auto text =
            engine.storage().ReadAllText(engine.storage().persistentDataPath() + "/sessionsCache_" + id + ".db");
        if (!text) return {};
        const auto read = KelvoSerialization::TryFromJson<ReportSessionsData>(*text);
        return read ? read->game_sessions : std::vector<GameSessionData>{};
    }
    std::vector<std::string> Answers() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines())
            if (line.text.starts_with("Sessions report answered: ")) out.push_back(line.text.substr(26));
        return out;
    }
    template <class Done>
    bool StepUntil(Done done, double seconds = 20.0) {
        const double end = engine.time().unscaledTime + seconds;
        while (!done() && engine.time().unscaledTime < end) {
            Platform::Http::HttpClient::Of(engine).WaitForActivity(std::chrono::milliseconds(10));
            engine.Step(FRAME);
        }
        return done();
    }

    Platform::Engine engine;
    Testing::LogCapture log{engine.log()};
};

class Road : public ::testing::Test {
protected:
    Testing::LocalService service;  // made first, so that it goes last
    Testing::TempDir data;
};

TEST_F(Road, TheScriptedRoadLogsInAsTheDemoPlayerAndItsSessionsAreAccepted) {
    AppRun run(service, data.path());
    EXPECT_EQ(run.Play("road"), 0);
    EXPECT_TRUE(
        run.log.Contains("Request version received: {\"s\":500,\"m\":\"No hay version nueva\",\"version\":null}"));
    EXPECT_TRUE(run.log.Contains("Logged in as demo"));
    EXPECT_TRUE(run.log.Contains("3"));  // the demo player's trophies in this game, from the seed
    const std::string id = PimApp::playerData().id;
    EXPECT_NE(id, "0");
    // The start-up's upload (nothing yet), then the stretch before the pause, on the return.
    const auto answers = run.Answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_THAT(answers[0], HasSubstr("\"s\":1000"));
    EXPECT_THAT(answers[1], HasSubstr("\"processed\":1"));
    // The last stretch, stored when the app quit, waits for the next run.
    const auto stored = run.Stored(id);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].player_id, id);
    EXPECT_EQ(stored[0].game_id, 1);
}

TEST_F(Road, TheNextRunOffersTheStoredPlayerAndUploadsTheLastStretch) {
    std::string id;
    {
        AppRun first(service, data.path());
        ASSERT_EQ(first.Play("road"), 0);
        id = PimApp::playerData().id;
    }
    AppRun second(service, data.path());
    EXPECT_EQ(second.Play("road"), 0);
    // The active-session panel came instead of the login's probe; the script denied the player.
    EXPECT_EQ(second.log.Count("Console: Internet available, initialized in online mode"), 0u);
    EXPECT_TRUE(second.log.Contains("Sessions cache found with: 1 sessions"));
    const auto answers = second.Answers();
    ASSERT_FALSE(answers.empty());
    EXPECT_THAT(answers[0], HasSubstr("\"processed\":1"));
    EXPECT_TRUE(second.log.Contains("4"));  // a trophy for the session the service took
    EXPECT_EQ(second.Stored(id).size(), 1u);
}

TEST_F(Road, WithoutTheServiceTheOfflineRoadStoresTheDefaultPlayersSessions) {
    service.Stop();
    AppRun run(service, data.path());
    EXPECT_EQ(run.Play("offline-road"), 0);
    EXPECT_TRUE(run.log.Contains("Console: No Internet available, initialized in offline mode"));
    EXPECT_EQ(run.Stored("0").size(), 2u);
    EXPECT_TRUE(run.Answers().empty());
}

// The README's commands in a row: the online road leaves its player logged in, and the
// offline road and the account script meet the active-session panel before their own.
TEST_F(Road, AfterAnOnlineRunTheOfflineRoadDeniesTheStoredPlayerAndPlaysAsTheDefaultOne) {
    std::string id;
    {
        AppRun first(service, data.path());
        ASSERT_EQ(first.Play("road"), 0);
        id = PimApp::playerData().id;
    }
    AppRun second(service, data.path());
    PimComunications::UseSettings(PimComunications::Settings().Offline());  // as --offline
    EXPECT_EQ(second.Play("offline-road"), 0);
    EXPECT_EQ(PimApp::playerData().id, "0");
    EXPECT_EQ(second.Stored("0").size(), 2u);
    EXPECT_EQ(second.Stored(id).size(), 1u);  // the logged-in player's last stretch waits for an online run
}

TEST_F(Road, TheAccountScriptPlaysAfterAnOnlineRunAndAgainOnTheSameService) {
    {
        AppRun road(service, data.path());
        ASSERT_EQ(road.Play("road"), 0);
    }
    for (int run = 1; run <= 2; ++run) {
        AppRun accounts(service, data.path());
        accounts.engine.system().systemLanguage = Platform::SystemLanguage::English;  // the questions it taps
        EXPECT_EQ(accounts.Play("accounts"), 0) << "run " << run;
        EXPECT_EQ(PimApp::playerData().username, "Lucía") << "run " << run;
        for (const auto& line : accounts.log.Lines())
            EXPECT_NE(line.level, Platform::LogLevel::Error) << "run " << run << ": " << line.text;
    }
}

// The service stops between the version check and the login: the login brings no reply,
// the panel says so and closes into offline play two seconds later.
TEST_F(Road, AServiceLostOnTheWayLeadsToOfflinePlay) {
    AppRun run(service, data.path());
    AppRoad road(run.engine);
    run.engine.Step(FRAME);
    auto* ui = PimAppUI::Instance();
    ASSERT_TRUE(run.StepUntil([&] { return ui->loginPanel->gameObject().activeSelf(); }));
    service.Stop();
    auto& login = *ui->loginPanel;
    login.userNameField->SetText("demo");
    login.passwordField->SetText("demo-pim-2024");
    login.Login();
    ASSERT_TRUE(run.StepUntil([&] { return road.inGame(); }));
    EXPECT_EQ(ui->alertPanel->labels[3]->text, "There is no internet connection. Let's play offline!");
    EXPECT_EQ(PimApp::playerData().id, "0");
    EXPECT_FALSE(PimApp::internetAvailable());
}

// An older build: the service names the store page; the second button plays on.
TEST_F(Road, AnOlderBuildIsOfferedTheStorePageAndCanPlayOn) {
    AppRun run(service, data.path());
    auto& opener =
        Platform::UrlHandler::Of(run.engine).SetOpener(std::make_unique<Platform::NullUrlOpener>(run.engine.log()));
    AppRoad road(run.engine);
    PimApp::Instance()->buildVersion = "0.9.0";
    run.engine.Step(FRAME);
    auto* panel = PimAppUI::Instance()->versionUpdatePanel.Get();
    ASSERT_TRUE(run.StepUntil([&] { return !panel->link.empty() && panel->transform().localScale.x == 1.0f; }));
    panel->openStore();
    EXPECT_THAT(opener.opened(), ::testing::ElementsAre("https://store.example/android/sonidos"));
    panel->ContinueWithoutUpdate();
    ASSERT_TRUE(run.StepUntil([&] { return PimAppUI::Instance()->loginPanel->gameObject().activeSelf(); }));
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace
