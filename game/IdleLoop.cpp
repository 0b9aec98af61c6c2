/*
 * Works out the sprite from the scaled clock alone, with no state kept between frames, and puts it
 * on the widget while the object rests. An empty name stands for the rest frame, and OnFrame then
 * leaves the widget untouched.
 */
#include "game/IdleLoop.h"

#include "game/AnimatedSprite.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/widgets/SpriteWidget.h"

#include <cmath>

using namespace Platform;

const std::string& IdleLoop::SpriteAt(double seconds) const {
    if (period <= 0.0f) return _none;
    // The second fmod lifts a negative time into the loop: with a period of 6, -1 stays -1,
    // becomes 5 and remains 5.
    const double t = std::fmod(std::fmod(seconds, period) + period, period);
    const auto within = [t](double start) { return t >= start && t < start + STEP; };
    // The hops fill 0 to 0.15 and 0.30 to 0.45 seconds; the gap between them is the rest frame.
    if (within(0.0) || within(2.0 * STEP)) return hopSprite;
    if (within(FIRST_BLINK) || within(SECOND_BLINK)) return blinkSprite;
    return _none;
}

void IdleLoop::OnFrame() {
    const auto* sprite = gameObject().GetComponent<AnimatedSprite>();
    const auto* audio = gameObject().GetComponent<AudioSource>();
    if ((sprite != nullptr && sprite->active()) || (audio != nullptr && audio->IsPlaying())) return;
    auto* widget = gameObject().GetComponent<SpriteWidget>();
    const std::string& shown = SpriteAt(engine().time().time + phase);
    if (widget == nullptr || shown.empty()) return;
    // Off the screen nobody sees it, and a window that shows nothing new is not drawn again.
    const Widget::Rect r = widget->screenRect();
    if (r.xMax < 0.0f || r.xMin > static_cast<float>(Screen::Of(engine()).width())) return;
    widget->SetSpriteName(shown);
}
