/*
 * Lets a press take the selection only while the control's flag and its groups permit; a refused
 * press returns before the event system is looked up.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InteractionGroup.h"

namespace Platform::UI {

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    if (auto* eventSystem = EventSystem::Current(engine())) eventSystem->SetSelectedGameObject(&gameObject());
}

}  // namespace Platform::UI
