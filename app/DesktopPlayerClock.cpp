/*
 * Turns readings of a steady clock into bounded engine steps, and orders the pause and resume so
 * that devices are told of a return before the app is.
 */
#include "app/DesktopPlayerClock.h"

#include "platform/engine/Engine.h"

#include <algorithm>

using namespace Platform;

void DesktopPlayerClock::SetInBackground(bool background, double now) {
    if (background == _suspended) return;
    _suspended = background;
    if (background) {
        _engine.SetAppPaused(true);
        _suspension.Emit(true);
        return;
    }
    _suspension.Emit(false);
    _engine.SetAppPaused(false);
    // The time in the background is no frame's: the next frame counts from now.
    _last = now;
}

bool DesktopPlayerClock::Step(double now) {
    if (_suspended || _engine.HasQuit()) return false;
    // A first step counts as 0; a later gap of 0.25 s steps 0.1.
    const double delta = _started ? std::clamp(now - _last, 0.0, LONGEST_FRAME) : 0.0;
    _started = true;
    _last = now;
    _engine.Step(static_cast<float>(delta));
    return true;
}
