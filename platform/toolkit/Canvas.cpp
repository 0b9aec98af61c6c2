/*
 * Undoes the centred, uniform fit that shows the canvas on a screen.
 */
#include "platform/toolkit/Canvas.h"

#include <algorithm>

namespace Platform::Toolkit {

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize) const {
    // An empty size has no scale to divide by.
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return screenPoint;
    const float scale = std::min(screenSize.x / referenceSize.x, screenSize.y / referenceSize.y);
    // A 1280x720 canvas on a 2560x1080 screen gets scale 1.5, so the margin is 320 at each side
    // and 0 above and below.
    const Vector2 margin = (screenSize - referenceSize * scale) * 0.5f;
    const Vector2 inside = screenPoint - margin;
    return {inside.x / scale, inside.y / scale};
}

}  // namespace Platform::Toolkit
