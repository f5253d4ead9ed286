#pragma once

#include <cstdint>
#include <random>

namespace sky {

/// The platform's pseudo-random generator. Seeded from the clock unless a seed is given.
class Random {
  public:
    Random();
    explicit Random(std::uint32_t seed) : generator_(seed) {}

    void seed(std::uint32_t value) { generator_.seed(value); }
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] int range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    [[nodiscard]] float range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    [[nodiscard]] float value() { return range(0.f, 1.f); }

  private:
    std::mt19937 generator_;
};

} // namespace sky
