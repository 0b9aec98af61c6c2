// The app manager's operations for the game recommendations.
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "engagement/GameRecommendationsPanel.h"
#include "engagement/GameRecommendationsReceived.h"
#include "engagement/PluginWrapper.h"
#include "ui/PimAppUI.h"
#include "web/PimComunications.h"

namespace Kelvo::Framework::Managers {

namespace {

GameRecommendationsReceived* Holder() {
    auto* ui = UI::PimAppUI::Instance();
    return ui != nullptr ? ui->gameRecommendationsReceived.Get() : nullptr;
}

// The installed-app filler sits on the holder's own object, so without a holder there is no filler
// either.
PluginWrapper* Wrapper() {
    auto* holder = Holder();
    return holder != nullptr ? holder->gameObject().GetComponent<PluginWrapper>() : nullptr;
}

// Asks the service for the list and gives it to the holder; a request error or an unreadable reply
// falls back to the installed apps. `app` is held by reference across the wait, so it must outlive
// the task.
Platform::Task RecommendationsRequest(PimApp& app, std::string operativeSystem) {
    const std::string gameId = std::to_string(app.gameID);
    auto& log = app.engine().log();
    if (PimApp::IsDebug()) log.Info("Sending: -----> SO: " + operativeSystem + " GameID: " + gameId);
    auto request = PimComunications::POST(Web::Endpoints::RECOMMENDATIONS, operativeSystem, gameId);
    co_await request;
    if (!request.error().empty()) {
        app.GetRecommendationsOffline();
        co_return;
    }
    if (PimApp::IsDebug()) log.Info("Request recommendations received: " + request.text());
    auto reply = Utils::KelvoSerialization::TryFromJson<Web::RecommendationsOnlineData>(request.text());
    if (!reply || !reply->list_recom) {
        // A reply that does not read (a proxy's page, say) is no better than none.
        if (PimApp::IsDebug()) log.Info("Error deserializing data");
        app.GetRecommendationsOffline();
        co_return;
    }
    // Looked up only after the wait, because the UI root may have changed or gone while the
    // request ran.
    if (auto* holder = Holder()) holder->GetRecommendations(*reply);
}

}  // namespace

void PimApp::GetGameRecommendationsOnline() { StartTask(RecommendationsRequest(*this, OperativeSystem())); }

void PimApp::GetRecommendationsOffline() {
    auto* wrapper = Wrapper();
    if (wrapper == nullptr) {
        engine().log().Warning("No installed-app recommendations: the UI root has no recommendations holder");
        return;
    }
    // A scan appends to the wrapper's app list, so a second one would enter each app twice; once
    // the apps are collected, only the slots are filled again.
    if (wrapper->DataCollected())
        wrapper->LoadRecommendationsOffline();
    else
        wrapper->GetRecommendationsOffline();
}

// Prefers the online list, then the installed apps. The installed-app fill ends within its call,
// so the wrapper's flag is current when it is read right after. When neither has anything to show,
// a new request is started and this call still answers false; a later call can find its result.
bool PimApp::RecommendationsAvailable() {
    auto* holder = Holder();
    if (holder == nullptr) return false;
    if (holder->available) {
        // An earlier installed-app fill may have left slots hidden, so they are shown again before
        // the panel opens.
        holder->ActiveObjects();
        return true;
    }
    auto* app = Instance();
    if (app == nullptr) return false;
    app->GetRecommendationsOffline();
    if (const auto* wrapper = Wrapper(); wrapper != nullptr && wrapper->recommendationsAvailable) return true;
    app->GetGameRecommendationsOnline();
    return false;
}

void PimApp::ShowRecommendations() {
    if (!RecommendationsAvailable()) return;
    if (auto* ui = UI::PimAppUI::Instance(); ui != nullptr && ui->gameRecommendationsPanel)
        ui->gameRecommendationsPanel->Show(0.0f);
}

bool PimApp::ishowingRecommendations() {
    const auto* ui = UI::PimAppUI::Instance();
    return ui != nullptr && ui->gameRecommendationsPanel && ui->gameRecommendationsPanel->gameObject().activeSelf();
}

}  // namespace Kelvo::Framework::Managers
