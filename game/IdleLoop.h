#pragma once

#include "platform/engine/Behaviour.h"

#include <string>

// A sound object at rest is not quite still, so that the picture invites a tap: every
// `period` seconds of scaled time, `phase` seconds into the loop at the start, it hops
// twice (lifted by `hopHeight` with its limbs, and showing `hopSprite` if it names one)
// and later blinks, by showing sprites of its atlas. While it plays (its sprite animation
// or its own animation runs, or its sound plays), it leaves it alone; off the screen it
// only lands. It belongs after the SoundObject on the object: the sound object shows the
// rest frame every frame at rest, and the idle loop's frame, coming later, is the one drawn.
class IdleLoop : public Platform::Behaviour {
public:
    std::string blinkSprite;
    std::string hopSprite;
    float hopHeight = 0.0f;
    float period = 6.0f;
    float phase = 0.0f;

    // The sprite the loop shows `seconds` into it; empty for the rest frame.
    [[nodiscard]] const std::string& SpriteAt(double seconds) const;
    [[nodiscard]] bool HopsAt(double seconds) const;

    void OnSceneStart() override;
    void OnFrame() override;

    static constexpr float STEP = 0.15f;  // seconds each hop and blink lasts
    static constexpr float FIRST_BLINK = 1.6f;
    static constexpr float SECOND_BLINK = 4.2f;

private:
    [[nodiscard]] double Within(double seconds) const;

    std::string _none;
    float _restY = 0.0f;
    bool _lifted = false;
};
