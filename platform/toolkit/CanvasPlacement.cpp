/*
 * Finds where canvas content lands on the screen: an object's rectangle is resolved in layout
 * units, then its corners go through the fit-and-centre map of its root canvas.
 */
#include "platform/toolkit/CanvasPlacement.h"

#include "platform/engine/GameObject.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"

#include <algorithm>

namespace Platform::Toolkit {

Affine2D CanvasToScreen(const Canvas& root, Vector2 screenSize) {
    const Vector2 size = root.referenceSize;
    if (size.x <= 0.0f || size.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return {};
    const float fit = std::min(screenSize.x / size.x, screenSize.y / size.y);
    // The margin is in screen units, so it must not be scaled along with the point.
    return Affine2D::Translation((screenSize - size * fit) * 0.5f) * Affine2D::Scale({fit, fit});
}

std::optional<Rect> ScreenRectOf(const GameObject& object, Vector2 screenSize) {
    const Canvas* root = nullptr;
    // The walk does not stop at the first canvas: with nested ones the topmost decides.
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (const auto* canvas = o->GetComponent<Canvas>()) root = canvas;
    if (root == nullptr) return std::nullopt;
    const Rect onCanvas = Resolve(object).OnCanvas();
    const Affine2D map = CanvasToScreen(*root, screenSize);
    // The map only scales and shifts, so two corners are enough.
    return Rect{map.Apply(onCanvas.min), map.Apply(onCanvas.max)};
}

}  // namespace Platform::Toolkit
