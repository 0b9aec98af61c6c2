/*
 * Carries a colour by value with constexpr helpers, opaque white by default. Nothing clamps a
 * channel to its range, and equality compares the four floats exactly.
 */
#pragma once

namespace Platform {

// A colour with straight alpha, each channel in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black(float alpha = 1.0f) { return {0.0f, 0.0f, 0.0f, alpha}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Platform
