#pragma once

#include "platform/graphics/Affine2D.h"
#include "platform/graphics/Rect.h"
#include "platform/math/Vector2.h"

#include <optional>

namespace Platform {
class GameObject;
}

namespace Platform::Toolkit {

class Canvas;

// How a root canvas's layout units land on a screen of `screenSize` units: scaled to fit
// and centred, the inverse of the event system's Canvas::ScreenToCanvas.
[[nodiscard]] Affine2D CanvasToScreen(const Canvas& root, Vector2 screenSize);

// The rectangle of a user-interface object on the screen, as the event system hits it;
// none for an object outside any canvas.
[[nodiscard]] std::optional<Rect> ScreenRectOf(const GameObject& object, Vector2 screenSize);

}  // namespace Platform::Toolkit
