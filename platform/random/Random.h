#pragma once

#include <cstdint>
#include <random>

namespace Platform {

class Engine;

// The engine's one source of chance (arrangements, picks): seeded from the system at
// start, so runs differ, or by a test, so its run repeats.
class Random {
public:
    explicit Random(Engine& engine);

    [[nodiscard]] static Random& Of(Engine& engine);

    void Seed(std::uint32_t seed) { _generator.seed(seed); }
    // Uniform in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive);

private:
    std::mt19937 _generator;
};

}  // namespace Platform
