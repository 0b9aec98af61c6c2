/*
 * Turns the device's events into per-frame state. The frame poller collects events from the device
 * and passes them to Update, which first retires what belonged to the previous frame and then
 * applies the new events in order.
 */
#include "platform/input/Input.h"

#include "platform/backends/null/NullInput.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace Platform {

// The null device stands in until SetDevice, so the poller has a device from the start.
Input::Input(Engine& engine) : _device(std::make_unique<NullInput>()) {
    _poll = engine.AddFramePoller([this] {
        _events.clear();
        _device->Poll(_events);
        Update(_events);
    });
}

Input::~Input() = default;

Input& Input::Of(Engine& engine) { return engine.services().Get<Input>(); }

Touch* Input::FindTouch(int fingerId) {
    const auto it =
        std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

void Input::Update(const std::vector<InputEvent>& events) {
    // Finished touches go before the new events are applied, so a finger id that is reused at once
    // starts a new touch.
    std::erase_if(_touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : _touches) t.phase = TouchPhase::Stationary;
    _buttonsDown.clear();
    _buttonsUp.clear();
    _keysDown.clear();
    _keysUp.clear();
    _wheel = {};
    for (const auto& e : events) Apply(e);
}

void Input::Apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::TouchDown:
            // A second down for a finger already tracked is ignored, which keeps ids unique in
            // `_touches`.
            if (FindTouch(e.id) == nullptr) _touches.push_back({e.id, e.position, TouchPhase::Began});
            break;
        case Kind::TouchMove:
            if (Touch* t = FindTouch(e.id)) {
                t->position = e.position;
                // A touch that began in this frame stays in Began even if it also moved; only its
                // position changes.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            }
            break;
        case Kind::TouchUp:
        case Kind::TouchCancel:
            if (Touch* t = FindTouch(e.id)) {
                t->position = e.position;
                t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            break;
        case Kind::MouseMove: _mouse = e.position; break;
        case Kind::MouseDown:
            _mouse = e.position;
            // Only a button not yet held counts as newly down, so repeated downs give one. Press
            // and release within one frame set both "down" and "up", while the button no longer
            // reads as held.
            if (_buttons.insert(e.id).second) _buttonsDown.insert(e.id);
            break;
        case Kind::MouseUp:
            _mouse = e.position;
            if (_buttons.erase(e.id) > 0) _buttonsUp.insert(e.id);
            break;
        // Several wheel events in one frame add up.
        case Kind::MouseWheel: _wheel = _wheel + e.position; break;
        case Kind::KeyDown:
            if (_keys.insert(static_cast<KeyCode>(e.id)).second) _keysDown.insert(static_cast<KeyCode>(e.id));
            break;
        case Kind::KeyUp:
            if (_keys.erase(static_cast<KeyCode>(e.id)) > 0) _keysUp.insert(static_cast<KeyCode>(e.id));
            break;
    }
}

}  // namespace Platform
