#pragma once

#include "platform/engine/Ref.h"
#include "platform/math/Vector2.h"

#include <optional>

namespace Platform {
class GameObject;
}

namespace Platform::Toolkit {

// One pointer (a touch or the mouse) as the event system reports it to a handler, in
// screen pixels; CanvasPoint turns them into an object's layout units.
struct PointerEventData {
    int pointerId = 0;
    std::optional<Vector2> screenSize;  // none: screen points are canvas units
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;                 // since the last report
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes the drag
};

}  // namespace Platform::Toolkit
