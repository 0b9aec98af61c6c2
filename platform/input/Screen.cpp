/*
 * Clamps each side on its own, so a size of 0 by 600 is stored as 1 by 600.
 */
#include "platform/input/Screen.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace Platform {

Screen& Screen::Of(Engine& engine) { return engine.services().Get<Screen>(); }

void Screen::SetSize(int width, int height) noexcept {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

}  // namespace Platform
