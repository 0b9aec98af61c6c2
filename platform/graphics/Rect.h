#pragma once

#include "platform/math/Vector2.h"

namespace Platform {

// An axis-aligned rectangle by its lower-left and upper-right corners.
struct Rect {
    Vector2 min;
    Vector2 max;

    [[nodiscard]] constexpr float width() const { return max.x - min.x; }
    [[nodiscard]] constexpr float height() const { return max.y - min.y; }
    [[nodiscard]] constexpr Vector2 size() const { return {width(), height()}; }
    // Edges included; an empty or inverted rectangle contains nothing.
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        return width() > 0.0f && height() > 0.0f && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Platform
