#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/graphics/Color.h"
#include "platform/toolkit/EventHandlers.h"

namespace Platform::Toolkit {

// The base of every control that takes input. A press on an interactable control makes it
// the event system's selected object, the one keyboard input goes to.
class Selectable : public Behaviour, public IPointerDownHandler {
public:
    bool interactable = true;
    // Tints the control's own image while it is not interactable, so that a control that
    // cannot be pressed does not look as if it could.
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // The own flag and every interaction group above.
    [[nodiscard]] bool IsInteractable() const;
    // Its image's colour as drawn: `color`, tinted while not interactable.
    [[nodiscard]] Color Shown(Color color) const;
    void OnPointerDown(PointerEventData& eventData) override;
};

}  // namespace Platform::Toolkit
