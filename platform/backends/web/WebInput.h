#pragma once

#include "platform/graphics/Viewport.h"
#include "platform/input/InputDevice.h"
#include "platform/signal/Signal.h"

#include <vector>

namespace Platform {

class Engine;

// Input from the page: its pointer, wheel and key events (pimapp-page.js) arrive in the
// canvas's device pixels and are mapped into the screen's reference frame by the viewport
// of the frame they come before, as the desktop's are. Typed text and editing keys go to
// the engine's text input while a field claims the keyboard. The page's visibility comes
// in here too (`background`). One at a time: the page talks to the newest.
class WebInput : public InputDevice {
public:
    explicit WebInput(Engine& engine);
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;
    ~WebInput() override;

    void SetViewport(const Viewport& viewport) noexcept { _viewport = viewport; }
    // An event in screen units already (a script's).
    void Queue(const InputEvent& event) { _queued.push_back(event); }
    void Poll(std::vector<InputEvent>& events) override;
    // True when the tab is hidden, false when it shows again.
    [[nodiscard]] Signal<bool>& background() noexcept { return _background; }

    // From the page.
    void Arrive(int kind, int id, float x, float y);
    void Type(const char* text);
    void EditKey(int key);
    void SetHidden(bool hidden) { _background.Emit(hidden); }
    [[nodiscard]] bool keyboardClaimed() const;

private:
    Engine& _engine;
    Viewport _viewport;
    std::vector<InputEvent> _queued;
    Signal<bool> _background;
};

}  // namespace Platform
