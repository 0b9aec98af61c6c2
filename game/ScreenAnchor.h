#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector2.h"

// Keeps a control at its place on a screen of any width: `anchor` in fractions of the
// screen's width and height (0, 1 is the upper-left corner) plus `offset` pixels. Its
// parent stays at the screen's origin.
class ScreenAnchor : public Platform::Behaviour {
public:
    Platform::Vector2 anchor;
    Platform::Vector2 offset;

    void OnSceneStart() override { Place(); }
    void OnFrame() override { Place(); }

private:
    void Place();
};
