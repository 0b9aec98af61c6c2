#pragma once

#include "platform/engine/Ref.h"
#include "platform/toolkit/Text.h"
#include "records/PlayerRecords.h"
#include "ui/PanelBase.h"

#include <optional>

namespace Kelvo::Framework::UI {

// Offers the player stored in the active session (the last one who logged in on this
// device): confirming plays as that player, denying leads to the login panel (online) or
// to offline play. ConfirmUser and DenyUser are wired to its buttons in the scene; each
// probes the connection, and the probe's answer sets the pair (initialize,
// internetAvailable) that decides, once the panel has hidden, what follows.
class ActiveSessionPanel : public PanelBase {
public:
    Platform::Ref<Platform::Toolkit::Text> userNameLabel;
    Platform::Ref<Platform::GameObject> PanelActiveSession;
    std::optional<Web::PlayerData> playerData;
    bool initialize = false;
    bool internetAvailable = false;
    Platform::Ref<Platform::GameObject> panelL;  // the login panel's content

    void ConfirmUser();
    void DenyUser();
    void ConfirmedUserInternetConnectionOKDelegate();
    void ConfirmedUserInternetConnectionFailedDelegate();
    void DeniedUserInternetConnectionOKDelegate();
    void DeniedUserInternetConnectionFailedDelegate();

    void OnShow() override;
    void OnHide() override;

private:
    void SetInteractable(bool interactable);
    void Probe(void (ActiveSessionPanel::*connected)(), void (ActiveSessionPanel::*notConnected)());
    void Decide(bool confirmed, bool connected);
};

}  // namespace Kelvo::Framework::UI
