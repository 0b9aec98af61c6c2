// The app manager's operations of the start-up road that the road alone calls.
#include "accounts/LoginPanel.h"
#include "core/PimApp.h"
#include "core/PimDebug.h"
#include "persistence/PimSaveCache.h"
#include "platform/engine/Engine.h"
#include "ui/PimAppUI.h"

namespace Kelvo::Framework::Managers {

// The flag is set before the panel is shown, so code run by Show already reads the online state.
// Without a UI root or a login panel, only the flag changes.
void PimApp::InternetConnectionOKDelegate() {
    PimDebug::Log("Internet available, initialized in online mode");
    internetAvailable() = true;
    if (auto* ui = UI::PimAppUI::Instance(); ui != nullptr && ui->loginPanel) ui->loginPanel->Show(0.0f);
}

// The flag is cleared before Initialize(false) runs, so initialization already sees the offline
// state.
void PimApp::InternetConnectionFailedDelegate() {
    if (debug) PimDebug::Log("No Internet available, initialized in offline mode");
    internetAvailable() = false;
    Initialize(false);
}

void PimApp::EndGameSession() {
    auto& session = currentGameSesion();
    if (!session) return;
    session->game_info = gameInfoStrings();
    session->user_agent = Platform::Engine::Current().system().operatingSystem;
    const auto& save = PimSaveCache::gameSaveData();
    // Without a save, game_data becomes nullopt rather than an empty string, so a missing save
    // stays distinct from an empty one.
    session->game_data = save ? std::optional<std::string>(save->game_data) : std::nullopt;
    session->date_end = DateTimeToPHPString(Platform::Engine::Current().clock().Now());
    PimDebug::Log("Session ended: " + session->date_end);
}

}  // namespace Kelvo::Framework::Managers
