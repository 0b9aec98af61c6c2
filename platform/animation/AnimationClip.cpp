/*
 * Stores keyframe curves, each driving one transform component of the root or a child, and writes
 * their values at a given time. SetCurve() sorts the keys, which Evaluate() relies on for its
 * binary search; SampleAnimation() evaluates each curve and leaves components without a curve
 * alone.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Platform {

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    // Stable, so keys sharing a time keep their given order.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // One curve per path and property: a new one replaces the old. This must precede the move of
    // path below.
    std::erase_if(_curves, [&](const Curve& c) { return c.path == path && c.property == property; });
    _curves.push_back({std::move(path), property, std::move(keys)});
}

float AnimationClip::Evaluate(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above put time strictly between first and last key, so a key exists on both
    // sides. Keys (0, 0) and (2, 10) at 0.5 give 10 * 0.25 = 2.5.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const auto& b = *after;
    const auto& a = *(after - 1);
    const float span = b.time - a.time;
    return span <= 0.0f ? b.value : a.value + (b.value - a.value) * ((time - a.time) / span);
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const auto& curve : _curves) {
        GameObject* target = curve.path.empty() ? &root : root.FindChild(curve.path);
        // A missing child skips only its own curve.
        if (target == nullptr) continue;
        Transform& t = target->transform();
        const float v = Evaluate(curve.keys, time);
        switch (curve.property) {
            case AnimatedProperty::PositionX: t.localPosition.x = v; break;
            case AnimatedProperty::PositionY: t.localPosition.y = v; break;
            case AnimatedProperty::PositionZ: t.localPosition.z = v; break;
            case AnimatedProperty::RotationX: t.localEulerAngles.x = v; break;
            case AnimatedProperty::RotationY: t.localEulerAngles.y = v; break;
            case AnimatedProperty::RotationZ: t.localEulerAngles.z = v; break;
            case AnimatedProperty::ScaleX: t.localScale.x = v; break;
            case AnimatedProperty::ScaleY: t.localScale.y = v; break;
            case AnimatedProperty::ScaleZ: t.localScale.z = v; break;
        }
    }
}

}  // namespace Platform
