#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/Affine2D.h"
#include "platform/toolkit/Rect.h"

#include <optional>

namespace Platform {

class GameObject;
namespace Toolkit {
class Canvas;
}

// How a root canvas's layout units land on a screen of `screenSize` units: scaled to fit
// and centred, the inverse of the event system's Canvas::ScreenToCanvas.
[[nodiscard]] Affine2D CanvasToScreen(const Toolkit::Canvas& root, Vector2 screenSize);

// The rectangle of a user-interface object on the screen, as the event system hits it;
// none for an object outside any canvas.
[[nodiscard]] std::optional<Toolkit::Rect> ScreenRectOf(const GameObject& object, Vector2 screenSize);

}  // namespace Platform
