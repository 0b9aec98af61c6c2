/*
 * Recomputes on each frame which controls may show, from the active flags of the panels and the
 * alert. It keeps no state between frames, so a control switched elsewhere is set again on the
 * next frame while its panel is active.
 */
#include "accounts/BehaviourAlertPanel.h"

#include "platform/engine/GameObject.h"

#include <initializer_list>

namespace Kelvo::Framework::UI {

namespace {

using Objects = std::initializer_list<const Platform::Ref<Platform::GameObject>*>;

// An unassigned reference counts as inactive.
bool IsActive(const Platform::Ref<Platform::GameObject>& object) { return object && object->activeSelf(); }

void SetActive(Objects objects, bool active) {
    for (const auto* object : objects)
        if (*object) (*object)->SetActive(active);
}

}  // namespace

void BehaviourAlertPanel::OnFrame() {
    const Objects login{&userNameLogin, &passwordLogin, &loginButton};
    const Objects recovery{&titlePR, &closePR, &userNamePR, &continuePR};
    const Objects method1{&titlePM1, &questionDropdownPM1, &answerDropdownPM1, &continuePM1};
    if (IsActive(alertPanel)) {
        if (IsActive(loginPanel)) SetActive(login, false);
        if (IsActive(passwordResetPanel)) SetActive(recovery, false);
        if (IsActive(PM1)) SetActive(method1, false);
        return;
    }
    if (IsActive(PM1)) SetActive(method1, true);
    if (IsActive(loginPanel)) SetActive(login, true);
    if (IsActive(PM1) && IsActive(passwordResetPanel)) SetActive(recovery, false);
    // The order matters, as the last write wins: with the recovery and new-password panels active
    // and PM1 not, this line shows the recovery controls and the next one hides them again within
    // the same frame.
    if (IsActive(passwordResetPanel) && !IsActive(PM1)) SetActive(recovery, true);
    if (IsActive(passwordResetPanel) && IsActive(PNewPassword)) SetActive(recovery, false);
}

}  // namespace Kelvo::Framework::UI
