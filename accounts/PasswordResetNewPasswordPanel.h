#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/toolkit/InputField.h"
#include "records/RecoveryRecords.h"
#include "ui/PanelBase.h"

#include <optional>
#include <string>

namespace Kelvo::Framework::UI {

// The last step of a recovery: the new password twice, for the player id the recovery
// end returned; the service compares them. The scene wires PasswordReset and Close to
// its buttons.
class PasswordResetNewPasswordPanel : public PanelBase {
public:
    static constexpr float ERROR_DELAY = 0.5f;
    static constexpr float SUCCESS_READING_DELAY = 1.5f;
    static constexpr float LOGIN_PANEL_DELAY = 2.0f;

    // Scene-configured.
    Platform::Ref<Platform::Toolkit::InputField> newPasswordField;
    Platform::Ref<Platform::Toolkit::InputField> confirmNewPasswordField;
    Platform::Ref<Platform::GameObject> panelPasswordNew;
    Platform::Ref<Platform::GameObject> panelPRP;  // deactivated after a successful reset

    void OnShow() override;
    void PasswordReset();
    // Back to the login panel, the password unchanged.
    void Close();
    void PasswordResetHandler(const std::optional<Web::PasswordResetData>& record);

private:
    Platform::Task ErrorTask(std::string message);
};

}  // namespace Kelvo::Framework::UI
