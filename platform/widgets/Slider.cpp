/*
 * Stores a clamped value, then emits it if it differs from the old one.
 */
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void Slider::SetValue(float value) {
    // NaN would pass through the clamp and compare unequal on every call.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (clamped == _value) return;
    _value = clamped;
    _onChange.Emit(_value);
}

}  // namespace Platform
