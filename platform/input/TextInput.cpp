/*
 * Hands typed text and keys over once, leaving the buffers empty, and tracks which owner has the
 * keyboard.
 */
#include "platform/input/TextInput.h"

#include "platform/engine/Engine.h"

#include <utility>

namespace Platform {

TextInput& TextInput::Of(Engine& engine) { return engine.services().Get<TextInput>(); }

std::string TextInput::TakeTyped() { return std::exchange(_typed, {}); }

std::vector<EditKey> TextInput::TakeKeys() { return std::exchange(_keys, {}); }

void TextInput::ClaimKeyboard(const void* owner, std::optional<Rect> screenRect) {
    _keyboardOwner = owner;
    _keyboardRect = screenRect;
}

void TextInput::ReleaseKeyboard(const void* owner) {
    // After A claims and then B claims, a late release by A changes nothing.
    if (owner != _keyboardOwner) return;
    _keyboardOwner = nullptr;
    _keyboardRect.reset();
}

}  // namespace Platform
