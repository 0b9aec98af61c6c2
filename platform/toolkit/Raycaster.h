#pragma once

#include "platform/math/Vector2.h"

#include <optional>

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace Platform::Toolkit {

// The object of the topmost raycast target under a screen point, over every active root
// canvas: later siblings and children draw over earlier ones, higher sorting orders over
// lower. Without a screen size, screen points are taken in each canvas's layout units.
[[nodiscard]] GameObject* RaycastTop(const Engine& engine, Vector2 screenPoint,
                                     std::optional<Vector2> screenSize = std::nullopt);

// A screen point in the layout units of the root canvas above `object`.
[[nodiscard]] Vector2 CanvasPoint(const GameObject& object, Vector2 screenPoint, std::optional<Vector2> screenSize);

}  // namespace Platform::Toolkit
