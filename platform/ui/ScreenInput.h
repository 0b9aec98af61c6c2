#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/InputModule.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Engine;
}

namespace Platform::UI {

// The user-interface side of the devices: where each pointer is and whether it is down,
// the text typed and the editing keys pressed since the last frame. A backend (or a test)
// writes it as the device reports; the input module reads one frame of it before the
// behaviours and the typed text and keys are used up.
class ScreenInput {
public:
    explicit ScreenInput(Engine&) {}

    [[nodiscard]] static ScreenInput& Of(Engine& engine);

    void PointerDown(int id, Vector2 position);
    void PointerMove(int id, Vector2 position);
    void PointerUp(int id);
    void Type(std::string_view text);
    void Key(EditKey key);
    std::optional<Vector2> screenSize;

    // One frame for the input module.
    [[nodiscard]] UiInputFrame TakeFrame();

private:
    struct Pointer {
        Vector2 position;
        bool reported = false;  // reported down at least once
        bool releasePending = false;
    };
    std::map<int, Pointer> _pointers;
    std::string _typed;
    std::vector<EditKey> _keys;
};

}  // namespace Platform::UI
