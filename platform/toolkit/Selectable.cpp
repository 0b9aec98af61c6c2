/*
 * Combines a control's own flag with its groups afresh on each call, for both input and tint.
 */
#include "platform/toolkit/Selectable.h"

#include "platform/engine/Engine.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/InteractionGroup.h"

namespace Platform::Toolkit {

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

Color Selectable::Shown(Color color) const {
    if (IsInteractable()) return color;
    // With the default tint, opaque white becomes 0.78 grey at half alpha.
    return {color.r * disabledColor.r, color.g * disabledColor.g, color.b * disabledColor.b, color.a * disabledColor.a};
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    // This replaces the former selection, so pressing another control ends typing in a field.
    if (auto* eventSystem = EventSystem::Current(engine())) eventSystem->SetSelectedGameObject(&gameObject());
}

}  // namespace Platform::Toolkit
