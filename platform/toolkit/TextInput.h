#pragma once

#include "platform/toolkit/EventHandlers.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
class Engine;
}

namespace Platform::Toolkit {

// Text typed and editing keys pressed since the last frame, for the selected input field.
// The keyboard backend (or a test) writes it; the input module takes it once per frame.
// While an input method composes a character, its unfinished text is the composition,
// shown in the field until the method commits it as typed text.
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

private:
    std::string _typed;
    std::vector<EditKey> _keys;
    std::string _composition;
};

}  // namespace Platform::Toolkit
