#include "platform/graphics/Affine2D.h"

#include <cmath>
#include <numbers>

namespace Platform {

Affine2D Affine2D::Rotation(float degrees) {
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    // cos 90° is 6e-17, not 0: snapped, a quarter turn stays upright and takes the renderer's fast path.
    const auto snap = [](float v) { return std::abs(v) < 1e-6f ? 0.0f : v; };
    return {snap(cosine), snap(sine), -snap(sine), snap(cosine), 0.0f, 0.0f};
}

}  // namespace Platform
