#include "app/StartUpRoad.h"

#include "accounts/ActiveSessionPanel.h"
#include "accounts/LoginPanel.h"
#include "core/PimApp.h"
#include "core/PimAppPluginBridge.h"
#include "core/PimDebug.h"
#include "persistence/PimSaveCache.h"
#include "platform/engine/Engine.h"
#include "ui/PimAppUI.h"
#include "web/PimComunications.h"

namespace Kelvo::Framework::Managers {

namespace {

// The id "0" stands for no logged-in player.
bool LoggedIn() { return PimApp::playerData().id != "0"; }

// The app manager's operation as a probe's callback that outlives nothing it needs.
Delegates::SimpleDelegate<> OnApp(PimApp& app, void (PimApp::*operation)()) {
    return [self = Platform::Ref<PimApp>(app), operation] {
        if (self) (self.Get()->*operation)();
    };
}

}  // namespace

void StartUpRoad::OnSceneStart() { StartTask(StartUpTask()); }

Platform::Task StartUpRoad::StartUpTask() {
    const Platform::Ref<UI::PimAppUI> ui(UI::PimAppUI::Instance());
    // The version a parent reads is the one the version check sends, not the platform layer's.
    if (const auto* app = gameObject().GetComponent<PimApp>();
        app && ui && ui->loginPanel && ui->loginPanel->versionLabel)
        ui->loginPanel->versionLabel->text = "v" + app->buildVersion;
    if (PimApp::isInitialized()) {  // a further app manager, in a first scene loaded again
        co_await Platform::NextFrame{};
        co_return;
    }
    co_await Platform::Seconds{SPLASH_WAIT};
    while (ui && ui->splashScreen && !ui->splashScreen->donePlaying) co_await Platform::NextFrame{};
    auto* app = gameObject().GetComponent<PimApp>();
    if (app == nullptr) co_return;
    app->StartTask(
        PimComunications::CheckInternetConnection(OnApp(*app, &PimApp::CheckVersionInternetConnectionOKDelegate),
                                                  OnApp(*app, &PimApp::CheckVersionInternetConnectionFailedDelegate)));
}

void StartUpRoad::StartUpdated() {
    const auto stored = PimAppPluginBridge::GetLoggedUserInfo();
    // A stored user leads to the session panel, and no connection check is started here.
    if (stored && !stored->empty()) {
        if (auto* ui = UI::PimAppUI::Instance(); ui != nullptr && ui->activeSessionPanel)
            ui->activeSessionPanel->Show(0.0f);
        return;
    }
    auto* app = gameObject().GetComponent<PimApp>();
    if (app == nullptr) return;
    app->StartTask(PimComunications::CheckInternetConnection(OnApp(*app, &PimApp::InternetConnectionOKDelegate),
                                                             OnApp(*app, &PimApp::InternetConnectionFailedDelegate)));
}

void StartUpRoad::Initialize(bool isInternetAvailable) {
    // What was played since the last session opened would be lost otherwise.
    if (PimApp::isInitialized() && !_paused) StoreOpenSession();
    PimApp::internetAvailable() = isInternetAvailable;
    // A copy, so the id stays the same through the calls below.
    const std::string id = PimApp::playerData().id;
    if (id != "0") {
        // Claimed before the flush, so that the flush runs on the cache with the claimed sessions
        // in it.
        PimSaveCache::ClaimDefaultUserSessions(id);
        PimSaveCache::FlushCache();
    }
    const auto* app = gameObject().GetComponent<PimApp>();
    PimApp::StartGameSession(app != nullptr ? app->gameID : 0);
    _paused = false;
    // Set last: on the first run the test at the top still finds no earlier session to store.
    PimApp::State()._isInitialized = true;
}

void StartUpRoad::OnAppPause(bool pauseStatus) {
    // Before Initialize there is no session to close or to follow.
    if (!PimApp::isInitialized()) return;
    if (PimApp::IsDebug())
        PimDebug::Log(std::string("<color=cyan>Application pause ") + (pauseStatus ? "True" : "False") + "</color>");
    if (pauseStatus) {
        StoreOpenSession();
        _paused = true;
        return;
    }
    _paused = false;
    if (LoggedIn()) PimSaveCache::FlushCache();
    // The closed session can still be read after a pause, so the new one continues with the same
    // game; with none, the game is 0.
    const auto& last = PimApp::currentGameSesion();
    PimApp::StartGameSession(last ? last->game_id : 0);
}

void StartUpRoad::OnAppQuit() {
    // Closing the window is the usual way out on a desktop: the stretch since the last
    // return is stored as a pause would store it.
    if (PimApp::isInitialized() && !_paused) StoreOpenSession();
}

void StartUpRoad::StoreOpenSession() {
    if (!PimApp::currentGameSesion()) return;
    // Ended before it is saved, so that the end date is part of what is stored. The session
    // remains in place afterwards, which is why Initialize and OnAppQuit test _paused rather than
    // its presence.
    PimApp::EndGameSession();
    const auto& session = *PimApp::currentGameSesion();
    PimSaveCache::SaveGameSession(session);
    if (PimApp::IsDebug())
        engine().log().Info("Session stored for player " + session.player_id + ": " + session.date_start + " to " +
                            session.date_end);
}

}  // namespace Kelvo::Framework::Managers
