/*
 * Edits one string and keeps its label, placeholder and keyboard claim in step with it. Typed and
 * set text pass through SetText, while deletion changes the string directly; both end in Changed,
 * which refreshes the display before listeners hear. Selection starts the claim, OnFrame renews
 * it, and Unfocus gives it back.
 */
#include "platform/toolkit/InputField.h"

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/input/TextInput.h"
#include "platform/text/Utf8.h"
#include "platform/toolkit/CanvasPlacement.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/KeyboardForm.h"
#include "platform/toolkit/Text.h"

#include <utility>

namespace Platform::Toolkit {

void InputField::SetText(std::string text) {
    // Cutting before the comparison makes typing into a full field a silent no-op: with limit 3,
    // "abc" plus "d" is cut back to "abc" and returns below.
    if (characterLimit > 0) text = std::string(Utf8Prefix(text, static_cast<std::size_t>(characterLimit)));
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

std::string InputField::displayText() const {
    if (contentType == ContentType::Password) return std::string(Utf8Length(_text), '*');
    return _text;
}

void InputField::OnActivated() { ShowText(); }

void InputField::OnDeactivated() {
    // A hidden field cannot keep the keyboard.
    auto* eventSystem = EventSystem::Current(engine());
    if (eventSystem != nullptr && eventSystem->selectedGameObject() == &gameObject())
        eventSystem->SetSelectedGameObject(nullptr);
    // Gives up the claim even when no event system delivers OnDeselect; a second call does
    // nothing.
    Unfocus();
}

void InputField::OnSelect() {
    _focused = IsInteractable();
    if (_focused) ClaimKeyboard();
}

void InputField::OnDeselect() { Unfocus(); }

// The claimed rectangle follows the field while it moves.
void InputField::OnFrame() {
    if (_focused) ClaimKeyboard();
}

void InputField::OnTextInput(std::string_view typed) {
    if (!_focused || !IsInteractable() || typed.empty()) return;
    std::string next = _text + std::string(typed);
    SetText(std::move(next));
}

void InputField::OnEditKey(EditKey key) {
    if (!_focused || !IsInteractable()) return;
    auto* form = gameObject().GetComponentInParent<KeyboardForm>();
    if (key == EditKey::Tab || key == EditKey::BackTab) {
        if (form != nullptr) form->MoveFocus(*this, key == EditKey::BackTab);
        return;
    }
    if (key == EditKey::Return) {
        // Cleared before Submit, so that a field selected by the button's action keeps the
        // selection.
        if (auto* eventSystem = EventSystem::Current(engine())) eventSystem->SetSelectedGameObject(nullptr);
        if (form != nullptr) form->Submit();
        return;
    }
    if (_text.empty()) return;
    // Reached for every key but Tab, BackTab and Return, and never with empty text.
    Utf8PopBack(_text);
    Changed();
}

void InputField::ClaimKeyboard() {
    const Screen& screen = Screen::Of(engine());
    const Vector2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    TextInput::Of(engine()).ClaimKeyboard(this, ScreenRectOf(gameObject(), size));
}

void InputField::Unfocus() {
    if (!std::exchange(_focused, false)) return;
    TextInput::Of(engine()).ReleaseKeyboard(this);
}

void InputField::Changed() {
    ShowText();
    onValueChanged.Emit(_text);
}

void InputField::ShowText() const {
    if (textComponent) textComponent->text = displayText();
    if (placeholder) placeholder->SetActive(_text.empty());
}

}  // namespace Platform::Toolkit
