#pragma once

#include "platform/input/InputDevice.h"
#include "platform/math/Vector3.h"
#include "platform/signal/Connection.h"

#include <memory>
#include <set>
#include <vector>

namespace Platform {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// The input state of the current frame, read by the behaviours. Once per frame, first of
// all the frame pollers, it takes the backend's events: a touch is in Began in the frame
// its finger went down and is gone the frame after Ended or Canceled; "down" and "up"
// of buttons and keys hold for the one frame in which they happened.
class Input {
public:
    explicit Input(Engine& engine);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    [[nodiscard]] static Input& Of(Engine& engine);

    template <class T>
    T& SetDevice(std::unique_ptr<T> device) {
        T& ref = *device;
        _device = std::move(device);
        return ref;
    }

    [[nodiscard]] const std::vector<Touch>& touches() const noexcept { return _touches; }
    [[nodiscard]] int touchCount() const noexcept { return static_cast<int>(_touches.size()); }
    [[nodiscard]] Vector3 mousePosition() const noexcept { return {_mouse.x, _mouse.y, 0.0f}; }
    [[nodiscard]] bool GetMouseButton(int button) const { return _buttons.contains(button); }
    [[nodiscard]] bool GetMouseButtonDown(int button) const { return _buttonsDown.contains(button); }
    [[nodiscard]] bool GetMouseButtonUp(int button) const { return _buttonsUp.contains(button); }
    [[nodiscard]] bool GetKey(KeyCode key) const { return _keys.contains(key); }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return _keysDown.contains(key); }
    [[nodiscard]] bool GetKeyUp(KeyCode key) const { return _keysUp.contains(key); }

    // Applies a frame's worth of events; the frame poller calls it with the backend's.
    void Update(const std::vector<InputEvent>& events);

private:
    void Apply(const InputEvent& e);
    Touch* FindTouch(int fingerId);

    std::unique_ptr<InputDevice> _device;
    std::vector<InputEvent> _events;
    std::vector<Touch> _touches;
    Vector2 _mouse;
    std::set<int> _buttons, _buttonsDown, _buttonsUp;
    std::set<KeyCode> _keys, _keysDown, _keysUp;
    Connection _poll;
};

}  // namespace Platform
