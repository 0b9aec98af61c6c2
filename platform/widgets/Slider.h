#pragma once

#include "platform/engine/Component.h"
#include "platform/signal/Signal.h"

namespace Platform {

// A bar whose value runs from 0 to 1.
class Slider : public Component {
public:
    [[nodiscard]] float value() const noexcept { return _value; }
    // Clamped to 0..1; listeners hear only real changes.
    void SetValue(float value);
    [[nodiscard]] Signal<float>& onChange() noexcept { return _onChange; }

private:
    float _value = 0.0f;
    Signal<float> _onChange;
};

}  // namespace Platform
