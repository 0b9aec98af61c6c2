/*
 * Each frame adds `phase` to the engine's time, folds the sum into one period and derives both the
 * height and the sprite from it, so no timer is carried between frames. OnSceneStart has to run
 * first, because the resting height it stores is the base of each hop and the height to land on.
 * What does carry over is `_lifted`, which tells whether this loop is holding the object up.
 */
#include "game/IdleLoop.h"

#include "game/AnimatedSprite.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/widgets/SpriteWidget.h"

#include <cmath>
#include <utility>

using namespace Platform;

// The second fmod serves negative times, whose sign the first one keeps: with a period of 6, -1
// stays -1, becomes 5 and ends as 5. A zero period would give NaN, so both callers test it
// beforehand.
double IdleLoop::Within(double seconds) const { return std::fmod(std::fmod(seconds, period) + period, period); }

bool IdleLoop::HopsAt(double seconds) const {
    if (period <= 0.0f) return false;
    const double t = Within(seconds);
    // With STEP at 0.15 the hops cover 0 to 0.15 and 0.3 to 0.45, one step of rest between them.
    return (t >= 0.0 && t < STEP) || (t >= 2.0 * STEP && t < 3.0 * STEP);
}

const std::string& IdleLoop::SpriteAt(double seconds) const {
    if (period <= 0.0f) return _none;
    if (HopsAt(seconds)) return hopSprite;
    const double t = Within(seconds);
    const auto within = [t](double start) { return t >= start && t < start + STEP; };
    if (within(FIRST_BLINK) || within(SECOND_BLINK)) return blinkSprite;
    return _none;
}

void IdleLoop::OnSceneStart() { _restY = gameObject().transform().localPosition.y; }

void IdleLoop::OnFrame() {
    const auto* sprite = gameObject().GetComponent<AnimatedSprite>();
    const auto* audio = gameObject().GetComponent<AudioSource>();
    const auto* animation = gameObject().GetComponent<Animation>();
    float& y = gameObject().transform().localPosition.y;
    if ((sprite != nullptr && sprite->active()) || (audio != nullptr && audio->IsPlaying()) ||
        (animation != nullptr && animation->IsPlaying())) {
        // Tapped in the air: it lands, and its reaction has it from there.
        if (std::exchange(_lifted, false)) y = _restY;
        // Clearing the flag makes the landing a single write, so later frames do not overwrite a
        // height set by the running animation.
        return;
    }
    auto* widget = gameObject().GetComponent<SpriteWidget>();
    const double now = engine().time().time + phase;
    // Off the screen nobody sees it, and a window that shows nothing new is not drawn again.
    const auto onScreen = [&] {
        const Widget::Rect r = widget->screenRect();
        return r.xMax >= 0.0f && r.xMin <= static_cast<float>(Screen::Of(engine()).width());
    };
    if (hopHeight != 0.0f) {
        // The null test must stand before onScreen, which dereferences the widget.
        _lifted = HopsAt(now) && widget != nullptr && onScreen();
        const float at = _restY + (_lifted ? hopHeight : 0.0f);
        if (y != at) y = at;
    }
    const std::string& shown = SpriteAt(now);
    if (widget == nullptr || shown.empty() || !onScreen()) return;
    widget->SetSpriteName(shown);
}
