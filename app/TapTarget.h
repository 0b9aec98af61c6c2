#pragma once

#include "platform/math/Vector2.h"

#include <string>
#include <string_view>
#include <variant>

namespace Platform {
class Engine;
}

// Where a scripted finger goes: the middle of a named object on the screen (a widget or a
// user-interface object), or a screen point with something there to take it. Positions
// are in screen units, origin at the lower left.
class TapTarget {
public:
    // The point, or why there is none to tap.
    using Result = std::variant<Platform::Vector2, std::string>;

    [[nodiscard]] static Result OnObject(Platform::Engine& engine, std::string_view path);
    [[nodiscard]] static Result AtPoint(Platform::Engine& engine, Platform::Vector2 point);
};
