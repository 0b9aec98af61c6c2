#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Kelvo::Framework::UI {

// Every frame: while the alert popup is up, hides the controls of the login, recovery
// and method-1 panels beneath it; once it is gone, shows them again, except the recovery
// panel's while the method-1 or the new-password panel stands over it. "Active" is each
// object's own flag.
class BehaviourAlertPanel : public Platform::Behaviour {
public:
    // Scene-configured.
    Platform::Ref<Platform::GameObject> alertPanel;
    Platform::Ref<Platform::GameObject> loginPanel;
    Platform::Ref<Platform::GameObject> userNameLogin;
    Platform::Ref<Platform::GameObject> passwordLogin;
    Platform::Ref<Platform::GameObject> loginButton;
    Platform::Ref<Platform::GameObject> passwordResetPanel;
    Platform::Ref<Platform::GameObject> titlePR;
    Platform::Ref<Platform::GameObject> closePR;
    Platform::Ref<Platform::GameObject> userNamePR;
    Platform::Ref<Platform::GameObject> continuePR;
    Platform::Ref<Platform::GameObject> PM1;
    Platform::Ref<Platform::GameObject> titlePM1;
    Platform::Ref<Platform::GameObject> questionDropdownPM1;
    Platform::Ref<Platform::GameObject> answerDropdownPM1;
    Platform::Ref<Platform::GameObject> continuePM1;
    Platform::Ref<Platform::GameObject> PNewPassword;

    void OnFrame() override;
};

}  // namespace Kelvo::Framework::UI
