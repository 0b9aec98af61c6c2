/*
 * Finds the first key at or after the asked time and eases towards it from the key before, which
 * relies on the keys being sorted.
 */
#include "ui/KeyframeCurve.h"

namespace Kelvo::Framework::UI {

float KeyframeCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const Key& a = _keys[i - 1];
        const Key& b = _keys[i];
        if (time > b.time) continue;
        // Here a.time < time <= b.time, so the divisor is above zero.
        const float s = (time - a.time) / (b.time - a.time);
        return a.value + (b.value - a.value) * (3.0f * s * s - 2.0f * s * s * s);
    }
    return _keys.back().value;
}

}  // namespace Kelvo::Framework::UI
