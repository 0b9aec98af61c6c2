/*
 * Makes rotations from angles, chains them and turns vectors. Products apply the right operand
 * first, which gives Euler its z, x, y order. Rotate relies on unit length, which AngleAxis
 * provides by scaling out the axis length.
 */
#include "platform/animation/Quaternion.h"

#include <cmath>
#include <numbers>

namespace Platform {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // A zero axis has no direction to divide by, so it means no rotation.
    if (length == 0.0f) return Identity();
    // Quaternions hold half the angle, hence 360: 90 degrees about z gives z = w = 0.707, and
    // Rotate then turns (1, 0, 0) into (0, 1, 0).
    const double half = static_cast<double>(degrees) * std::numbers::pi / 360.0;
    const auto s = static_cast<float>(std::sin(half)) / length;
    return {axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, {0, 1, 0}) * AngleAxis(xDegrees, {1, 0, 0}) * AngleAxis(zDegrees, {0, 0, 1});
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
    // v + 2w(q×v) + 2q×(q×v), with q the vector part.
    const Vector3 q{x, y, z};
    const auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const Vector3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

}  // namespace Platform
