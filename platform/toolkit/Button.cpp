/*
 * Routes pointer clicks and direct calls alike through Press, which emits at most one of two
 * signals.
 */
#include "platform/toolkit/Button.h"

#include "platform/toolkit/InteractionGroup.h"

namespace Platform::Toolkit {

void Button::Press() {
    if (IsInteractable()) {
        onClick.Emit();
    } else if (GroupsAllowInteraction(gameObject())) {
        onRefused.Emit();
    }
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace Platform::Toolkit
