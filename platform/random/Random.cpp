/*
 * Draws integers from a generator that the constructor seeds with one value from
 * std::random_device.
 */
#include "platform/random/Random.h"

#include "platform/engine/Engine.h"

namespace Platform {

Random::Random(Engine& /*engine*/) : _generator(std::random_device{}()) {}

Random& Random::Of(Engine& engine) { return engine.services().Get<Random>(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The standard distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or
    // 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_generator);
}

}  // namespace Platform
