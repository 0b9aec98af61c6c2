/*
 * Lets the player accept or refuse the stored session, then starts what follows from that choice
 * and the state of the connection. A button press goes through Probe, whose answer reaches one of
 * four delegates, and each of these calls Decide with its own pair of flags. Decide records the
 * outcome in initialize and internetAvailable before it hides the panel, because OnHide picks the
 * next step from those two fields alone.
 */
#include "accounts/ActiveSessionPanel.h"

#include "accounts/LoginPanel.h"
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "core/PimAppPluginBridge.h"
#include "engagement/TrophiesPanel.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/InteractionGroup.h"
#include "ui/PimAppUI.h"
#include "web/PimComunications.h"

namespace Kelvo::Framework::UI {

using Managers::PimApp;

// playerData and the label change only when the stored text parses; otherwise both keep what they
// held before.
void ActiveSessionPanel::OnShow() {
    const auto stored = Managers::PimAppPluginBridge::GetLoggedUserInfo();
    if (stored && !stored->empty()) {
        if (auto logged = Utils::KelvoSerialization::TryFromJson<Web::LoggedUserData>(*stored)) {
            playerData = logged->playerData;
            if (playerData && userNameLabel) userNameLabel->text = playerData->username;
        } else {
            // Both choices stay: confirming then plays as the player the app already has.
            engine().log().Warning(std::string("The stored active session is unreadable: ") + logged.error().what());
        }
    }
    // Undoes the lock that Probe set during an earlier showing.
    SetInteractable(true);
    if (PanelActiveSession) PanelActiveSession->SetActive(true);
}

void ActiveSessionPanel::ConfirmUser() {
    Probe(&ActiveSessionPanel::ConfirmedUserInternetConnectionOKDelegate,
          &ActiveSessionPanel::ConfirmedUserInternetConnectionFailedDelegate);
}

void ActiveSessionPanel::DenyUser() {
    Probe(&ActiveSessionPanel::DeniedUserInternetConnectionOKDelegate,
          &ActiveSessionPanel::DeniedUserInternetConnectionFailedDelegate);
}

// Runs the connection check and calls one of the two member functions with its answer. The
// callbacks hold a Ref and test it, so an answer that comes after the panel is gone is dropped.
void ActiveSessionPanel::Probe(void (ActiveSessionPanel::*connected)(), void (ActiveSessionPanel::*notConnected)()) {
    // No second choice while the probe runs.
    SetInteractable(false);
    auto* app = PimApp::Instance();
    if (app == nullptr) return;
    Platform::Ref<ActiveSessionPanel> self(this);
    app->StartTask(Managers::PimComunications::CheckInternetConnection(
        [self, connected] {
            if (self) (self.Get()->*connected)();
        },
        [self, notConnected] {
            if (self) (self.Get()->*notConnected)();
        }));
}

void ActiveSessionPanel::ConfirmedUserInternetConnectionOKDelegate() { Decide(true, true); }
void ActiveSessionPanel::ConfirmedUserInternetConnectionFailedDelegate() { Decide(true, false); }
void ActiveSessionPanel::DeniedUserInternetConnectionOKDelegate() { Decide(false, true); }
void ActiveSessionPanel::DeniedUserInternetConnectionFailedDelegate() { Decide(false, false); }

// Confirming online gives (initialize, internetAvailable) = (true, true), either choice offline
// gives (true, false), and denying online gives (false, true). The pair (false, false) cannot come
// from here, since initialize is false only when connected is true.
void ActiveSessionPanel::Decide(bool confirmed, bool connected) {
    if (confirmed) PimApp::SetPlayerData(playerData);
    PimApp::internetAvailable() = connected;
    // A denied player with a connection logs in from scratch; without one plays offline.
    initialize = confirmed || !connected;
    internetAvailable = connected;
    Hide();
    // When the login panel is to follow, OnHide switches this content off instead.
    if (initialize && PanelActiveSession) PanelActiveSession->SetActive(false);
}

// (true, true) uploads the trophies, (true, false) starts the app offline, and (false, true) opens
// the login panel with its content. The initial (false, false) does nothing, so hiding the panel
// before a choice was made starts nothing.
void ActiveSessionPanel::OnHide() {
    auto* ui = PimAppUI::Instance();
    if (initialize) {
        if (internetAvailable) {
            if (ui != nullptr && ui->trophiesPanel) ui->trophiesPanel->UploadTrohpies();
        } else if (auto* app = PimApp::Instance()) {
            app->Initialize(false);
        }
    } else if (internetAvailable) {
        if (PanelActiveSession) PanelActiveSession->SetActive(false);
        if (ui != nullptr && ui->loginPanel) ui->loginPanel->Show(0.0f);
        if (panelL) panelL->SetActive(true);
    }
}

// Acts on the InteractionGroup of the panel's own object; without that component the buttons keep
// their state.
void ActiveSessionPanel::SetInteractable(bool interactable) {
    if (auto* group = gameObject().GetComponent<Platform::Toolkit::InteractionGroup>())
        group->interactable = interactable;
}

}  // namespace Kelvo::Framework::UI
