// The app manager's trophies: the count of the current player in this game, fetched once
// a player has logged in or been confirmed, and the panel that shows it.
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "engagement/GameRecommendationsReceived.h"
#include "engagement/TrophiesPanel.h"
#include "ui/AccessIcon.h"
#include "ui/PimAppUI.h"
#include "web/PimComunications.h"

namespace Kelvo::Framework::Managers {

namespace {

using Web::TrophiesData;

// Goes on with the start-up where the trophies panel does not open; when it does open, its closing
// takes over this step.
void InitializeApp() {
    if (auto* app = PimApp::Instance()) app->Initialize(PimApp::internetAvailable());
}

// Ends in one of two ways: the panel opens with the count, or InitializeApp runs. A request error,
// an unreadable reply, a count of 0 and a missing panel all take the second way, so none of them
// holds up the game session.
Platform::Task TrophiesTask(std::string gameId, std::string playerId) {
    auto& log = Platform::Engine::Current().log();
    if (PimApp::IsDebug()) log.Info("Sending: ----> GameID: " + gameId + ", playerID: " + PimApp::playerData().id);
    auto request = PimComunications::POST(Web::Endpoints::TROPHIES, gameId, playerId);
    UI::SetAccessIcon(true);
    co_await request;
    if (!request.error().empty()) {
        InitializeApp();
    } else if (auto reply = Utils::KelvoSerialization::TryFromJson<TrophiesData>(request.text()); !reply) {
        log.Info("Wrong string coming from the server");
        InitializeApp();
    } else {
        if (PimApp::IsDebug()) log.Info(std::to_string(reply->trophies));
        auto* ui = UI::PimAppUI::Instance();
        if (reply->trophies == 0 || ui == nullptr || !ui->trophiesPanel) {
            InitializeApp();
        } else {
            // The count goes in first, so that the panel has it when it opens.
            ui->trophiesPanel->readTrophies(*reply);
            ui->trophiesPanel->Show(0.0f);
        }
    }
    // Every branch above meets here, so the icon goes off and fresh recommendations are asked for
    // after a failure too.
    UI::SetAccessIcon(false);
    if (auto* ui = UI::PimAppUI::Instance(); ui != nullptr && ui->gameRecommendationsReceived)
        ui->gameRecommendationsReceived->UploadRecommendations();
}

}  // namespace

void PimApp::getTrophies() { StartTask(TrophiesTask(std::to_string(gameID), playerData().id)); }

void PimApp::ShowTrophies() {
    auto* ui = UI::PimAppUI::Instance();
    if (ui != nullptr && ui->trophiesPanel) ui->trophiesPanel->Show(0.0f);
}

// False without a UI root or a panel, so a caller that waits for the panel to close does not wait
// for one that cannot open.
bool PimApp::isShowingTrophies() {
    const auto* ui = UI::PimAppUI::Instance();
    return ui != nullptr && ui->trophiesPanel && ui->trophiesPanel->gameObject().activeSelf();
}

}  // namespace Kelvo::Framework::Managers
