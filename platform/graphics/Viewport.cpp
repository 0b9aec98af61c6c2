/*
 * Fits the reference frame into a pixel target at one uniform scale and centres it. A 1280 x 720
 * frame in 1920 x 1200 pixels gets scale 1.5 and a 60-pixel bar above and below.
 */
#include "platform/graphics/Viewport.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Viewport Viewport::Fit(Vector2 screenSize, int pixelWidth, int pixelHeight) {
    Viewport v;
    v.screenSize = screenSize;
    // A target of no size counts as one pixel, so the scale stays above zero for ToScreen to
    // divide by. Both sides of `screenSize` must be positive.
    v.pixelWidth = std::max(pixelWidth, 1);
    v.pixelHeight = std::max(pixelHeight, 1);
    v.scale =
        std::min(static_cast<float>(v.pixelWidth) / screenSize.x, static_cast<float>(v.pixelHeight) / screenSize.y);
    // Whole pixels for the bars, so the frame's edges are sharp.
    v.origin = {std::floor((static_cast<float>(v.pixelWidth) - screenSize.x * v.scale) * 0.5f),
                std::floor((static_cast<float>(v.pixelHeight) - screenSize.y * v.scale) * 0.5f)};
    return v;
}

}  // namespace Platform
