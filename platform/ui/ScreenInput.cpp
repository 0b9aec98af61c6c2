#include "platform/ui/ScreenInput.h"

#include "platform/engine/Engine.h"

#include <utility>

namespace Platform::UI {

ScreenInput& ScreenInput::Of(Engine& engine) { return engine.services().Get<ScreenInput>(); }

void ScreenInput::PointerDown(int id, Vector2 position) {
    auto& pointer = _pointers[id];
    pointer.position = position;
    pointer.reported = false;
    pointer.releasePending = false;
}

void ScreenInput::PointerMove(int id, Vector2 position) { _pointers[id].position = position; }

void ScreenInput::PointerUp(int id) {
    auto it = _pointers.find(id);
    if (it != _pointers.end()) it->second.releasePending = true;
}

void ScreenInput::Type(std::string_view text) { _typed += text; }

void ScreenInput::Key(EditKey key) { _keys.push_back(key); }

UiInputFrame ScreenInput::TakeFrame() {
    UiInputFrame frame;
    frame.screenSize = screenSize;
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        auto& [id, pointer] = *it;
        // A press is reported down for at least one frame, so a tap within one frame
        // still reaches the object as a press and then a release.
        const bool released = pointer.releasePending && pointer.reported;
        frame.pointers.push_back({id, pointer.position, !released});
        pointer.reported = true;
        it = released ? _pointers.erase(it) : std::next(it);
    }
    frame.typed = std::exchange(_typed, {});
    frame.keys = std::exchange(_keys, {});
    return frame;
}

}  // namespace Platform::UI
