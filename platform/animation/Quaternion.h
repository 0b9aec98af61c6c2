#pragma once

#include "platform/math/Vector3.h"

namespace Platform {

// A rotation. Euler angles are degrees, applied z first, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    [[nodiscard]] static Quaternion Identity() { return {}; }
    [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis);
    [[nodiscard]] static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    [[nodiscard]] static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // Rotation `other` first, then this one.
    [[nodiscard]] Quaternion operator*(const Quaternion& other) const;
    [[nodiscard]] Vector3 Rotate(Vector3 v) const;
};

}  // namespace Platform
