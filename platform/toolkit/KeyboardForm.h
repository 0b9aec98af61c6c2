#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Platform::Toolkit {

class Button;
class InputField;

// A form typed on a keyboard: Tab and Shift-Tab move between its shown input fields in
// their order on the screen (rows from the top, then from the left), Return in a field
// presses the main button and Escape the close button, each only when it could be
// tapped: shown, interactable and covered by nothing.
class KeyboardForm : public Behaviour {
public:
    Ref<Button> submitButton;
    Ref<Button> closeButton;

    // Selects the field after (or before) `from`, wrapping around.
    void MoveFocus(const InputField& from, bool backwards);
    void Submit() { PressIfTappable(submitButton); }
    void OnFrame() override;

private:
    void PressIfTappable(const Ref<Button>& button);
};

}  // namespace Platform::Toolkit
