#pragma once

#include "platform/engine/Ref.h"
#include "platform/signal/Signal.h"
#include "platform/toolkit/Selectable.h"

namespace Platform {
class GameObject;
}

namespace Platform::Toolkit {

// An on/off control; a click flips it. Its check mark is shown exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<GameObject> checkmark;
    Signal<bool> onValueChanged;

    [[nodiscard]] bool IsOn() const noexcept { return _isOn; }
    // Notifies only on a change.
    void SetIsOn(bool on);
    void OnActivated() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowCheckmark() const;
    bool _isOn = false;
};

}  // namespace Platform::Toolkit
