#pragma once

#include "platform/engine/Ref.h"
#include "platform/signal/Signal.h"
#include "platform/toolkit/Selectable.h"

#include <string>

namespace Platform {
class GameObject;
}

namespace Platform::Toolkit {

class Text;

enum class ContentType { Standard, Password };

// A one-line text field. A press selects it for typing; typed text is added at its end,
// Backspace removes the last character, Return ends the editing (and, in a KeyboardForm,
// presses its main button), Tab and Shift-Tab go to the form's next or previous field. Every change of the text,
// typed or set, is reported once on onValueChanged. A password field shows one '*' per
// character. The placeholder shows while the field is empty. While focused, the field
// holds the keyboard claim of the engine's TextInput.
class InputField : public Selectable, public ISelectHandler, public ITextInputHandler {
public:
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // characters (not bytes); 0 for none
    Signal<const std::string&> onValueChanged;

    [[nodiscard]] const std::string& text() const noexcept { return _text; }
    void SetText(std::string text);
    [[nodiscard]] bool IsFocused() const noexcept { return _focused; }
    // What the label shows.
    [[nodiscard]] std::string displayText() const;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnFrame() override;
    void OnTextInput(std::string_view text) override;
    void OnEditKey(EditKey key) override;

private:
    void ClaimKeyboard();
    void Unfocus();
    void Changed();
    void ShowText() const;
    std::string _text;
    bool _focused = false;
};

}  // namespace Platform::Toolkit
