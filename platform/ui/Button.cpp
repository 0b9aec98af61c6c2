/*
 * Passes a click on as a signal while the button is interactable.
 */
#include "platform/ui/Button.h"

namespace Platform::UI {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Emit();
}

}  // namespace Platform::UI
