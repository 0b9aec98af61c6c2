#pragma once

#include "platform/engine/Ref.h"
#include "platform/math/Vector2.h"

namespace Platform {
class GameObject;
}

namespace Platform::UI {

// One pointer (a touch or the mouse) as the event system reports it to a handler, in the
// layout units of the canvas.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // since the last report
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes the drag
};

}  // namespace Platform::UI
