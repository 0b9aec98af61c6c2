#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector3.h"

namespace Platform {

class Engine;

// A view onto the scene. `rect` is its part of the screen, in fractions of the screen.
class Camera : public Component {
public:
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 1.0f;
        float height = 1.0f;
    };
    Rect rect;

    // The first active object tagged "MainCamera", if it carries a camera.
    [[nodiscard]] static Camera* main(const Engine& engine);
    [[nodiscard]] Rect pixelRect() const;
    // Screen pixels to 0..1 across this camera's view on each axis; z is kept.
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 position) const;
};

}  // namespace Platform
