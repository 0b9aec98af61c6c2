#pragma once

#include "platform/engine/Behaviour.h"

// Nothing tells a child that the picture goes on beyond the screen: once, `DELAY` seconds
// of scaled time after the scene starts, the scroll view on its object slides `distance`
// units towards the rest of the picture and back, over `SECONDS`, easing in and out. A
// scroll of the child's own, before or during it, ends it there and then.
class ScrollNudge : public Platform::Behaviour {
public:
    float distance = 120.0f;

    // How far along the slide is, 0 to 1 and back to 0, `f` of the way through it.
    [[nodiscard]] static float Shape(float f);

    void OnSceneStart() override;
    void OnFrame() override;

    static constexpr float DELAY = 0.8f;
    static constexpr float SECONDS = 1.2f;

private:
    float _elapsed = 0.0f;
    float _from = 0.0f;
    float _last = 0.0f;  // where it left the view, to tell a scroll of the child's
    bool _done = false;
};
