#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector2.h"

namespace Platform {

// A rectangle of the widget package, centred on its object. Positions add up from the
// object's and its ancestors' local positions (screen pixels, origin bottom left); a
// scroll view among the ancestors shifts it by its scroll. `raycastTarget` widgets
// receive taps.
class Widget : public Component {
public:
    struct Rect {
        float xMin, yMin, xMax, yMax;
        [[nodiscard]] bool Contains(Vector2 p) const noexcept {
            return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
        }
    };

    Vector2 size{100.0f, 100.0f};
    bool raycastTarget = false;

    [[nodiscard]] Vector2 screenCenter() const;
    // The size scaled by the object's own scale, around screenCenter().
    [[nodiscard]] Rect screenRect() const;
};

}  // namespace Platform
