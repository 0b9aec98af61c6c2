#pragma once

#include "platform/graphics/Viewport.h"
#include "platform/input/InputDevice.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

namespace Platform {

// Input from a window: SDL's mouse, touch, wheel and key events turned into the engine's,
// with positions mapped from the window's pixels into the screen's reference frame (so a
// click in the bars beside the picture lands outside it). Mouse events that SDL makes up
// from touches are dropped: the touch itself arrives. A script may queue events too.
class SdlInput : public InputDevice {
public:
    // `pixelsPerPoint`: window coordinates of mouse events are points, not pixels, on
    // high-density screens.
    void Handle(const SDL_Event& event, const Viewport& viewport, Vector2 pixelsPerPoint);
    void Queue(InputEvent event) { _queued.push_back(event); }
    void Poll(std::vector<InputEvent>& events) override;

    [[nodiscard]] static std::optional<KeyCode> KeyOf(SDL_Keycode key);

private:
    int FingerOf(SDL_FingerID finger, bool down);

    std::vector<InputEvent> _queued;
    std::map<SDL_FingerID, int> _fingers;
};

}  // namespace Platform
