/*
 * Finds the main camera and converts its fractional rectangle to pixels at the current screen
 * size, so a resize shows at the next call.
 */
#include "platform/input/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"

namespace Platform {

Camera* Camera::main(const Engine& engine) {
    GameObject* object = engine.FindWithTag("MainCamera");
    return object == nullptr ? nullptr : object->GetComponent<Camera>();
}

Camera::Rect Camera::pixelRect() const {
    const Screen& screen = Screen::Of(engine());
    const auto w = static_cast<float>(screen.width());
    const auto h = static_cast<float>(screen.height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// With `rect` x 0.5 and width 0.5 on a screen 1280 wide, x 960 becomes (960 - 640) / 640 = 0.5.
Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    const Rect pixels = pixelRect();
    // An empty view divides by one instead of zero.
    const float w = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float h = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(position.x - pixels.x) / w, (position.y - pixels.y) / h, position.z};
}

}  // namespace Platform
