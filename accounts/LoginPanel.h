#pragma once

#include "platform/engine/Ref.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/Text.h"
#include "records/PlayerRecords.h"
#include "ui/PanelBase.h"

#include <optional>
#include <string>

namespace Kelvo::Framework::UI {

// Takes a user name and a password and logs the player in, the outcome in the alert
// popup; opens the registration and recovery panels. When it has hidden, the pair
// (initialize, internetAvailable) decides what follows: the trophies and then the online
// start (true, true), the offline start (true, false), or nothing, another panel having
// taken over (false, any). The scene wires Login, Register, RecoverPassword and Close (play
// without an account) to its buttons, TellMissing to the login button's refused press and
// ValidateUserPassword to both fields' changes.
class LoginPanel : public PanelBase {
public:
    static constexpr const char* SHEET = "LOGIN_PANEL";

    Platform::Ref<Platform::Toolkit::InputField> userNameField;
    Platform::Ref<Platform::Toolkit::InputField> passwordField;
    Platform::Ref<Platform::Toolkit::Text> versionLabel;
    Platform::Ref<Platform::Toolkit::Button> closeButton;  // hidden whenever the panel is shown
    Platform::Ref<Platform::Toolkit::Button> loginButton;  // interactable while both fields hold text
    Platform::Ref<Platform::GameObject> panelLogin;
    bool initialize = false;
    bool internetAvailable = false;

    void ValidateUserPassword(const std::string& ignored);
    // A press on the login button before both fields hold text: says which one is empty.
    void TellMissing();
    void Login();
    // Offline play as the default player (the button that plays without an account, and
    // 2 s after a login that brought no reply); the next login claims its sessions.
    void Close();
    void RecoverPassword();
    void Register();
    void GetUserSessionHandler(const std::optional<Web::UserLoginData>& record);

    void OnShow() override;
    void OnHide() override;

private:
    void HandOver(PanelBase* panel);
};

}  // namespace Kelvo::Framework::UI
