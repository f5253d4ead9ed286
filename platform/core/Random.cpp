/*
 * Draws uniform numbers from one generator, so equal seeds and equal calls give equal sequences.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace sky {

Random::Random()
    : generator_(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both its ends, hence the minus one: range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(generator_);
}

} // namespace sky
