/*
 * Passes a click on to onClick, but only while the button is interactable.
 */
#include "platform/toolkit/Button.h"

namespace Platform::Toolkit {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Emit();
}

}  // namespace Platform::Toolkit
