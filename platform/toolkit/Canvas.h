#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector2.h"

namespace Platform::Toolkit {

// The root of a user interface: its rectangle spans the reference size, in layout units,
// whatever the screen; the screen shows it scaled to fit, centred. Canvases with a higher
// sorting order draw on top and are hit first.
class Canvas : public Component {
public:
    Vector2 referenceSize{1280.0f, 720.0f};
    int sortingOrder = 0;

    // A point of a screen of `screenSize` pixels in this canvas's layout units.
    [[nodiscard]] Vector2 ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize) const;
};

}  // namespace Platform::Toolkit
