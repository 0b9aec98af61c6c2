#pragma once

namespace Platform {

// Linear RGBA, each 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Platform
