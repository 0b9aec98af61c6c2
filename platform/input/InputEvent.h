#pragma once

#include "platform/math/Vector2.h"

namespace Platform {

// A digit is the same key on the top row and on the keypad.
enum class KeyCode {
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Return,
    Escape,
    Backspace,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9
};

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
