#pragma once

#include "platform/math/Vector2.h"

namespace Platform {

enum class KeyCode { LeftArrow, RightArrow, UpArrow, DownArrow, Space, Return, Escape };

// What an input backend reports between two frames. Positions are screen pixels,
// origin at the bottom left; for MouseWheel, the notches turned (x to the right, y away
// from the user).
struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,
        KeyDown,
        KeyUp
    };
    Kind kind;
    int id = 0;  // finger id, mouse button (0 primary) or KeyCode
    Vector2 position;
};

}  // namespace Platform
