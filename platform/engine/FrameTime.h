#pragma once

#include <cstdint>

namespace Platform {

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
