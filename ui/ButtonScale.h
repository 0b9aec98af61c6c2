#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/toolkit/EventHandlers.h"

namespace Kelvo::Framework::UI {

// Swells a control while it is pressed and shrinks it back when released, easing over
// 0.125 s from wherever it is; only when the control itself is interactable.
class ButtonScale : public Platform::Behaviour,
                    public Platform::Toolkit::IPointerDownHandler,
                    public Platform::Toolkit::IPointerUpHandler {
public:
    static constexpr float DURATION = 0.125f;

    Platform::Vector3 from{1.0f, 1.0f, 1.0f};
    Platform::Vector3 to{1.125f, 1.125f, 1.125f};

    void OnPointerDown(Platform::Toolkit::PointerEventData& eventData) override;
    void OnPointerUp(Platform::Toolkit::PointerEventData& eventData) override;

private:
    void ScaleTowards(Platform::Vector3 target);
    Platform::Task ScaleTask(Platform::Vector3 target, float duration);
};

}  // namespace Kelvo::Framework::UI
