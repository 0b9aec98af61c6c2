#pragma once

#include "accounts/AccountAlert.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/InputField.h"
#include "records/RecoveryRecords.h"
#include "ui/PanelBase.h"

#include <optional>
#include <string>

namespace Kelvo::Framework::UI {

class PasswordResetMethod1Panel;
class PasswordResetMethod2Panel;
class PasswordResetNewPasswordPanel;

// The first step of a recovery: finds the account by its user name and hands over to
// the question method the service chose. The scene wires ValidateUser to the field's
// changes, FindUser and Close to its buttons, TellUserNameMissing to the find button's
// refused press.
class PasswordResetPanel : public PanelBase {
public:
    static constexpr const char* SHEET = "PASSWORD_RESET_PANEL";
    static constexpr float HANDOVER_DELAY = 0.5f;
    // The popup of every recovery step, on this panel's sheet.
    inline static const AccountAlert ALERT{SHEET};
    // The popup of a later step that got no usable answer: the player may try again.
    static void ShowNoAnswer();
    // What a step misses, said when its switched-off button is pressed.
    static void TellMissing(const std::string& key);
    // A later step's way back: it closes with its content, and so does this panel.
    static void BackToLogin(PanelBase& step, Platform::GameObject* content);

    // Scene-configured.
    Platform::Ref<Platform::Toolkit::InputField> userNameField;  // the later steps read it again
    Platform::Ref<Platform::Toolkit::Button> findUserButton;     // interactable while the name holds text
    Platform::Ref<PasswordResetMethod1Panel> method1Panel;
    Platform::Ref<Platform::GameObject> panelMethod1;
    Platform::Ref<PasswordResetMethod2Panel> method2Panel;
    Platform::Ref<Platform::GameObject> panelMethod2;
    Platform::Ref<PasswordResetNewPasswordPanel> newPasswordPanel;
    Platform::Ref<Platform::GameObject> panelPasswordReset;

    // The player id of the last successful recovery end, shared by every instance.
    [[nodiscard]] static std::string& userID();
    // The user name typed into the recovery panel of the UI root; empty without one.
    [[nodiscard]] static std::string UserName();

    void OnShow() override;
    void ValidateUser(const std::string& ignored);
    void FindUser();
    void TellUserNameMissing();
    void Close();
    void PasswordResetStartHandler(std::optional<Web::RecoverProcessBeginData> record);
};

}  // namespace Kelvo::Framework::UI
