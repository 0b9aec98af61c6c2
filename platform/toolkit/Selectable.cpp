/*
 * Selects the pressed control only when its own flag and the interaction groups above it allow
 * that and an event system is found.
 */
#include "platform/toolkit/Selectable.h"

#include "platform/engine/Engine.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/InteractionGroup.h"

namespace Platform::Toolkit {

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    if (auto* eventSystem = EventSystem::Current(engine())) eventSystem->SetSelectedGameObject(&gameObject());
}

}  // namespace Platform::Toolkit
