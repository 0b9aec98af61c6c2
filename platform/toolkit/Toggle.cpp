/*
 * Stores the new state and updates the optional check mark before emitting, so listeners find both
 * current; activation brings the check mark into line without emitting.
 */
#include "platform/toolkit/Toggle.h"

#include "platform/engine/GameObject.h"

namespace Platform::Toolkit {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    ShowCheckmark();
    onValueChanged.Emit(_isOn);
}

void Toggle::OnActivated() { ShowCheckmark(); }

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::ShowCheckmark() const {
    if (checkmark) checkmark->SetActive(_isOn);
}

}  // namespace Platform::Toolkit
