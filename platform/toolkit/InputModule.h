#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/signal/Connection.h"
#include "platform/toolkit/EventHandlers.h"
#include "platform/toolkit/PointerEventData.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Toolkit {

// What the devices report in one frame, for the user interface.
struct UiInputFrame {
    struct Pointer {
        int id = 0;         // a finger, or MOUSE for the mouse's primary button
        Vector2 position;   // screen pixels, from the lower-left corner
        bool down = false;  // went down in this frame
        bool up = false;    // went up in this frame (after going down, when both)
    };
    static constexpr int MOUSE = -1;

    std::vector<Pointer> pointers;  // those held or released in this frame
    std::string typed;              // UTF-8
    std::vector<EditKey> keys;
    std::optional<Vector2> screenSize;  // none: screen points are canvas units
};

// Turns pointers and keys into events, once per frame before the behaviours (after the
// engine's input has taken the devices' events): a press goes to the object under the
// pointer, or the nearest parent that takes presses; its release to the same object; a
// click when the release is over the object that took the press; movement while pressed
// to the object that takes drags; typed text, one character at a time, and editing keys
// to the selected object. A pointer that is no longer reported counts as released.
class InputModule : public Behaviour {
public:
    void OnActivated() override;
    void OnDeactivated() override;

    // Handles one frame of input.
    void Process(const UiInputFrame& frame);
    // One frame of the engine's touches, mouse, screen and typed text.
    [[nodiscard]] UiInputFrame ReadDevices();

private:
    void Press(PointerEventData& data, Vector2 position, std::optional<Vector2> screenSize);
    void Move(PointerEventData& data, Vector2 position);
    void Release(PointerEventData& data, std::optional<Vector2> screenSize);
    void Keyboard(const UiInputFrame& frame);

    std::map<int, PointerEventData> _pointers;  // pressed ones
    Connection _poll;
};

}  // namespace Platform::Toolkit
