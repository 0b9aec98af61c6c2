#pragma once

#include <cstdint>

namespace Platform {

// Waits and delayed calls are due this close to their time: frame deltas and delays are
// floats, so 3 x 0.1f falls a hair short of 0.3f although a user counts 0.3 s.
inline constexpr double TIME_TOLERANCE = 1e-5;

// Sampled once at the start of every frame. Scaled time is what game waits count.
struct FrameTime {
    std::int64_t frameCount = 0;
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
};

}  // namespace Platform
