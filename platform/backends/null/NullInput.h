/*
 * Builds input events from plain calls and holds them until Poll hands them over. The helpers go
 * through Queue, so events of different kinds arrive in the order of the calls.
 */
#pragma once

#include "platform/input/InputDevice.h"

#include <vector>

namespace Platform {

// Input without hardware: a script queues events, the next frame receives them.
class NullInput : public InputDevice {
public:
    void Queue(InputEvent event) { _queued.push_back(event); }
    void TouchDown(int finger, Vector2 at) { Queue({InputEvent::Kind::TouchDown, finger, at}); }
    void TouchMove(int finger, Vector2 at) { Queue({InputEvent::Kind::TouchMove, finger, at}); }
    void TouchUp(int finger, Vector2 at) { Queue({InputEvent::Kind::TouchUp, finger, at}); }
    // The middle field holds a finger, a button or a key code, depending on the kind; a mouse move
    // has none, so 0.
    void MouseMove(Vector2 at) { Queue({InputEvent::Kind::MouseMove, 0, at}); }
    void MouseDown(int button, Vector2 at) { Queue({InputEvent::Kind::MouseDown, button, at}); }
    void MouseUp(int button, Vector2 at) { Queue({InputEvent::Kind::MouseUp, button, at}); }
    void KeyDown(KeyCode key) { Queue({InputEvent::Kind::KeyDown, static_cast<int>(key), {}}); }
    void KeyUp(KeyCode key) { Queue({InputEvent::Kind::KeyUp, static_cast<int>(key), {}}); }

    void Poll(std::vector<InputEvent>& events) override;

private:
    std::vector<InputEvent> _queued;
};

}  // namespace Platform
