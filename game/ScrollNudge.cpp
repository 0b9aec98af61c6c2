/*
 * Computes the scroll position afresh from the elapsed time and the starting position, so frame
 * steps add no drift to the slide. Once `_done` is set, later frames do nothing.
 */
#include "game/ScrollNudge.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Platform;

float ScrollNudge::Shape(float f) {
    // The squared sine starts and ends flat: f of 0.25 gives 0.5, 0.5 gives 1, and 1 returns to 0.
    const float s = std::sin(std::numbers::pi_v<float> * std::clamp(f, 0.0f, 1.0f));
    return s * s;
}

void ScrollNudge::OnSceneStart() {
    if (auto* view = gameObject().GetComponent<ScrollView>()) _from = _last = view->scrollX();
}

void ScrollNudge::OnFrame() {
    auto* view = gameObject().GetComponent<ScrollView>();
    if (_done || view == nullptr) return;
    if (view->scrollX() != _last || view->pendingTravel() != 0.0f) {
        _done = true;
        return;
    }
    _elapsed += engine().time().deltaTime;
    if (_elapsed < DELAY) return;
    const float f = (_elapsed - DELAY) / SECONDS;
    view->SetScrollX(f >= 1.0f ? _from : _from + distance * Shape(f));
    // Read back rather than computed, since a value the view had adjusted would otherwise look
    // like a foreign scroll next frame.
    _last = view->scrollX();
    _done = f >= 1.0f;
    // Said so that a player of scripts (and a browser's test) taps where the picture rests.
    if (_done) engine().log().Info("Picture nudged");
}
