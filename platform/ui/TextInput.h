#pragma once

#include "platform/ui/EventHandlers.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Engine;
}

namespace Platform::UI {

// Text typed and editing keys pressed since the last frame, for the selected input field.
// The keyboard backend (or a test) writes it; the input module takes it once per frame.
class TextInput {
public:
    explicit TextInput(Engine&) {}
    [[nodiscard]] static TextInput& Of(Engine& engine);

    void Type(std::string_view text) { _typed += text; }
    void Key(EditKey key) { _keys.push_back(key); }

    [[nodiscard]] std::string TakeTyped();
    [[nodiscard]] std::vector<EditKey> TakeKeys();

private:
    std::string _typed;
    std::vector<EditKey> _keys;
};

}  // namespace Platform::UI
