#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/toolkit/EventHandlers.h"

namespace Platform::Toolkit {

// The base of every control that takes input. A press on an interactable control makes it
// the event system's selected object, the one keyboard input goes to.
class Selectable : public Behaviour, public IPointerDownHandler {
public:
    bool interactable = true;

    // The own flag and every interaction group above.
    [[nodiscard]] bool IsInteractable() const;
    void OnPointerDown(PointerEventData& eventData) override;
};

}  // namespace Platform::Toolkit
