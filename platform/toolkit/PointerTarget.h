#pragma once

#include "platform/math/Vector2.h"

#include <optional>

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace Platform::Toolkit {

// What takes the pointer at a screen point, the one hit test of both the toolkit's event
// system and the widget package's: topmost first, as they are drawn, so whatever covers a
// point takes it and nothing beneath gets it. The root canvases draw over the widgets: the
// topmost canvas raycast target there, else the topmost raycast-target widget.
struct PointerTarget {
    GameObject* object = nullptr;
    bool onCanvas = false;

    [[nodiscard]] static PointerTarget At(const Engine& engine, Vector2 screenPoint,
                                          std::optional<Vector2> screenSize = std::nullopt);

    // The object when it is a canvas's; none when a widget or nothing is there.
    [[nodiscard]] GameObject* canvasObject() const noexcept { return onCanvas ? object : nullptr; }
    // The object when it is a widget's; none when a canvas covers the point.
    [[nodiscard]] GameObject* widgetObject() const noexcept { return onCanvas ? nullptr : object; }
};

}  // namespace Platform::Toolkit
