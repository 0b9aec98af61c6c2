/*
 * Asks the canvases first and falls back to the widgets only when no canvas object is hit; the
 * flag records which of the two answered.
 */
#include "platform/toolkit/PointerTarget.h"

#include "platform/toolkit/Raycaster.h"
#include "platform/widgets/EventSystem.h"

namespace Platform::Toolkit {

PointerTarget PointerTarget::At(const Engine& engine, Vector2 screenPoint, std::optional<Vector2> screenSize) {
    if (GameObject* onCanvas = RaycastTop(engine, screenPoint, screenSize)) return {onCanvas, true};
    return {Platform::EventSystem::TopWidget(engine, screenPoint), false};
}

}  // namespace Platform::Toolkit
