#pragma once

#include "platform/engine/Behaviour.h"

namespace Platform {

// A horizontal scroll view: its content, wider than the view, is shifted left by
// `scrollX()` pixels, kept within 0 .. contentWidth - viewWidth. A wheel request adds
// `amount` × `wheelFactor` pixels of travel that the view covers with momentum: every
// frame it moves the part 1 - e^(-dt / momentum) of what is left. A drag moves at once.
class ScrollView : public Behaviour {
public:
    float viewWidth = 1280.0f;
    float contentWidth = 1280.0f;
    float wheelFactor = 8.0f;
    float momentum = 0.1f;  // seconds

    // Positive amounts move towards the right end of the content.
    void Scroll(float amount);
    void Drag(float pixels);
    void SetScrollX(float x);
    [[nodiscard]] float scrollX() const noexcept { return _scrollX; }
    [[nodiscard]] float pendingTravel() const noexcept { return _pending; }
    [[nodiscard]] float maxScroll() const noexcept;

    void OnFrame() override;

private:
    float _scrollX = 0.0f;
    float _pending = 0.0f;
};

}  // namespace Platform
