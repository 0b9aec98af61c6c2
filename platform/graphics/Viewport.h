#pragma once

#include "platform/math/Vector2.h"

namespace Platform {

// Where the screen's reference frame lands in a target of `pixelWidth` x `pixelHeight`
// pixels: scaled to fit, centred, with bars on the two sides that are left over.
// Screen units have their origin at the lower left; pixels at the upper left.
struct Viewport {
    Vector2 screenSize{1280.0f, 720.0f};
    int pixelWidth = 1280;
    int pixelHeight = 720;
    float scale = 1.0f;  // pixels per screen unit
    Vector2 origin;      // pixel of the frame's upper-left corner

    [[nodiscard]] static Viewport Fit(Vector2 screenSize, int pixelWidth, int pixelHeight);

    [[nodiscard]] Vector2 ToPixels(Vector2 screenPoint) const {
        return {origin.x + screenPoint.x * scale, origin.y + (screenSize.y - screenPoint.y) * scale};
    }
    // Points in the bars fall outside 0 .. screenSize.
    [[nodiscard]] Vector2 ToScreen(Vector2 pixel) const {
        return {(pixel.x - origin.x) / scale, screenSize.y - (pixel.y - origin.y) / scale};
    }
};

}  // namespace Platform
