#pragma once

#include "platform/graphics/Rect.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class Engine;

enum class EditKey { Backspace, Return, Tab, BackTab };  // BackTab: Shift-Tab

// Text typed and editing keys pressed since the last frame, for the selected input field.
// The keyboard backend (or a test) writes it; the input module takes it once per frame.
// While an input method composes a character, its unfinished text is the composition,
// shown in the field until the method commits it as typed text.
// What has the keyboard is said here too: the focused field claims it with its rectangle
// on the screen, so a backend opens text input (and places the input method's window)
// without knowing any field.
class TextInput {
public:
    explicit TextInput(Engine&) {}
    [[nodiscard]] static TextInput& Of(Engine& engine);

    void Type(std::string_view text) { _typed += text; }
    void Key(EditKey key) { _keys.push_back(key); }

    void SetComposition(std::string text) { _composition = std::move(text); }
    [[nodiscard]] const std::string& composition() const noexcept { return _composition; }

    [[nodiscard]] std::string TakeTyped();
    [[nodiscard]] std::vector<EditKey> TakeKeys();

    // `screenRect` in screen units; none when the owner is on no screen.
    void ClaimKeyboard(const void* owner, std::optional<Rect> screenRect);
    // Only the owner's release counts: a field that lost the keyboard cannot take it from the next.
    void ReleaseKeyboard(const void* owner);
    [[nodiscard]] bool IsKeyboardClaimed() const noexcept { return _keyboardOwner != nullptr; }
    [[nodiscard]] const std::optional<Rect>& keyboardRect() const noexcept { return _keyboardRect; }

private:
    std::string _typed;
    std::vector<EditKey> _keys;
    std::string _composition;
    const void* _keyboardOwner = nullptr;
    std::optional<Rect> _keyboardRect;
};

}  // namespace Platform
