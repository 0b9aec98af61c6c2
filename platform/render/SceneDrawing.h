#pragma once

#include "platform/graphics/DrawList.h"

namespace Platform {

class Engine;

// What the engine's loaded scenes show now, in the screen's units: the widget package's
// objects first, then the canvases of the user-interface toolkit over them.
[[nodiscard]] DrawList DrawScene(Engine& engine);

}  // namespace Platform
