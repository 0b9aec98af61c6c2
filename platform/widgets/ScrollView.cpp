/*
 * Keeps the scroll offset within its limits and spreads wheel travel over frames, while a drag
 * drops the pending travel and moves at once.
 */
#include "platform/widgets/ScrollView.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void ScrollView::Scroll(float amount) { _pending += amount * wheelFactor; }

void ScrollView::Drag(float pixels) {
    _pending = 0.0f;
    SetScrollX(_scrollX + pixels);
}

float ScrollView::maxScroll() const noexcept { return std::max(0.0f, contentWidth - viewWidth); }

void ScrollView::SetScrollX(float x) { _scrollX = std::clamp(x, 0.0f, maxScroll()); }

void ScrollView::OnFrame() {
    if (_pending == 0.0f) return;
    const float dt = engine().time().unscaledDeltaTime;
    // With momentum 0.1 and dt 0.1 the part is about 0.63, so 100 pending pixels move 63 now; zero
    // momentum moves them all.
    const float part = momentum > 0.0f ? 1.0f - std::exp(-dt / momentum) : 1.0f;
    const float step = _pending * part;
    _pending -= step;
    if (std::abs(_pending) < 0.01f) _pending = 0.0f;
    const float before = _scrollX;
    SetScrollX(_scrollX + step);
    if (step != 0.0f && _scrollX == before) _pending = 0.0f;  // against an end: the rest of the travel is lost
}

}  // namespace Platform
