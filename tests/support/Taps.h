#pragma once

#include "platform/backends/null/NullInput.h"
#include "platform/engine/Engine.h"

namespace Testing {

// A finger's tap through a null input: down at `down`, a frame (`frame()` steps one), up
// at `up`, and the frame in which the release takes effect.
template <class Frame>
void Tap(Platform::NullInput& input, Platform::Vector2 down, Platform::Vector2 up, Frame&& frame) {
    input.TouchDown(0, down);
    frame();
    input.TouchUp(0, up);
    frame();
}

// A tap where it was pressed, on frames of `dt` seconds of `engine`.
inline void Tap(Platform::Engine& engine, Platform::NullInput& input, Platform::Vector2 at, float dt) {
    Tap(input, at, at, [&] { engine.Step(dt); });
}

}  // namespace Testing
