#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/signal/Connection.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {

// What the devices report in one frame, for the user interface.
struct UiInputFrame {
    struct Pointer {
        int id = 0;  // the mouse or one finger
        Vector2 position;  // screen pixels, from the lower-left corner
        bool pressed = false;
    };
    std::vector<Pointer> pointers;
    std::string typed;  // text typed in this frame, UTF-8
    std::vector<EditKey> keys;
    std::optional<Vector2> screenSize;  // none: screen points are canvas units
};

// Turns pointers and keys into events, once per frame before the behaviours: a press goes
// to the object under the pointer (or the nearest parent that takes presses), its release
// to the same object, a click when the release is over the object that took the press,
// movement while pressed to the object that takes drags; typed text and editing keys go to
// the selected object. A pointer that is no longer reported counts as released.
class InputModule : public Behaviour {
public:
    void OnActivated() override;
    void OnDeactivated() override;

    // Handles one frame of input; the frame poller calls it with what the devices report.
    void Process(const UiInputFrame& frame);

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };
    void Press(PointerState& state, const UiInputFrame::Pointer& pointer, std::optional<Vector2> screenSize);
    void Move(PointerState& state, Vector2 position);
    void Release(PointerState& state, std::optional<Vector2> screenSize);
    void Keyboard(const UiInputFrame& frame);

    std::map<int, PointerState> _pointers;
    Connection _poll;
};

}  // namespace Platform::UI
