#pragma once

#include "platform/animation/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>

namespace Platform {

// A 4x4 transform matrix, m[row][column], acting on column vectors.
struct Matrix4x4 {
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    [[nodiscard]] static Matrix4x4 Identity() { return {}; }
    // Scale first, then rotation, then translation.
    [[nodiscard]] static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);

    [[nodiscard]] Matrix4x4 operator*(const Matrix4x4& other) const;
    // A position: rotated, scaled and moved.
    [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 point) const;
    // A direction: rotated and scaled, not moved.
    [[nodiscard]] Vector3 MultiplyVector(Vector3 vector) const;
};

}  // namespace Platform
